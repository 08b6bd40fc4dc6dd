#pragma once
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class ComputerPlayer;
class HintLine;
class MatchSetup;
class MoveShow;

// The challenge panel: who challenges the last move, confirm or cancel, and the verdict.
class ChallengePanel : public ComponentOf<ChallengePanel> {
 public:
  ChallengePanel(Match& m, const MatchOptions& o) : match_(m), options_(o) {}

  // The panel's objects; the scene may assign them, and start looks up what it left open.
  GameObject* optionFrame[3] = {};         // "white 1" to "white 3": the seats that may challenge
  GameObject* optionSwatch[3] = {};        // "color option 1" to "color option 3"
  GameObject* optionButton[3] = {};        // "Button option 1" to "Button option 3"
  GameObject* ownerFrame = nullptr;        // "white 4": the cup's owner, shown at the verdict
  GameObject* ownerSwatch = nullptr;       // "color 4"
  GameObject* challengerSwatch = nullptr;  // "color A" in the frame "white A"
  GameObject* moverSwatch = nullptr;       // "color D" in the frame "white D"
  GameObject* confirmButton = nullptr;     // "Button challenge2"
  GameObject* cancelButton = nullptr;      // "Button canel"
  GameObject* ownerText = nullptr;         // "Text is"
  GameObject* loserText = nullptr;         // "Text lost"
  GameObject* cancelledText = nullptr;     // "Text canel"

  GameObject* waitTemplate = nullptr;  // the wait object that passes the turn on
  MatchSetup* setup = nullptr;         // the panel's background and the challenge button
  ComputerPlayer* computer = nullptr;  // plays a computer seat when play resumes
  HintLine* hint = nullptr;            // says how a challenge was called off or ruled
  MoveShow* moveShow = nullptr;        // draws a move taken back
  // Whether a person may pick option k + 1.
  bool openToPerson[3] = {false, false, false};

  void start() override;
  // The challenge button (or a computer seat's challenge): the panel opens on the last move.
  void open();
  void pick(int option);  // the option buttons, 1 to 3
  void confirm();
  void cancel();
  // Whether a person has picked a challenger (the confirm button is lit then).
  bool picked() const;

  // The colour of a swatch that holds no challenger yet: every float channel 255, which
  // draws as opaque white and can never equal a player colour (channels 0 to 1).
  static inline const Color unset{255, 255, 255, 255};
  // Option button images: the chosen one opaque, the others see-through.
  static inline const Color visible{255, 255, 255, 255};
  static inline const Color transparent{255, 255, 255, 0};

  // The seat option k (1 to 3) stands for when seat m moved, in layouts 2 and 3: the three
  // other seats in ascending order.
  static int optionSeat(int m, int k);

 private:
  // Fills the panel for the last move: the mover, the options and who may pick them; a
  // computer's challenge is confirmed at once.
  void prepare();
  // Shows the cup's owner and carries out the verdict.
  Sequence resolve();
  // The verdict on `ruled`, the last move as it stood when challenged: shown, said and done.
  void carryOutVerdict(const LastMove& ruled);
  // After a cancel or a verdict: a turn that has not passed yet is passed on by a new wait
  // object without a countdown; otherwise the seat to move plays (a computer at once).
  void resumePlay();
  // Hides the options and the confirm and cancel buttons.
  void hideChoices();
  // Closes the panel without a verdict; `why` goes on the hint line.
  void callOff(const char* why);

  Match& match_;
  const MatchOptions& options_;
};

}  // namespace wc
