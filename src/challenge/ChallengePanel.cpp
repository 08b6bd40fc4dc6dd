/*
 * Redraws the challenge panel from the match's challenge state, setting visibility first and then
 * the colours of the mover, the options, the challenger and the owner. Nothing is written back to
 * the match, and the scene objects keep whatever a call does not set.
 */
#include "challenge/ChallengePanel.h"

#include "challenge/Swatch.h"
#include "core/MatchTexts.h"
#include "core/Seats.h"

namespace wc {

namespace {

void setButton(GameObject* b, const Color& c) {
  if (Image* img = b ? b->get<Image>() : nullptr) img->setColor(c);
}

}  // namespace

// A number that seatColor has no colour for comes out opaque white.
Color ChallengePanel::seatColour(int seat) const {
  return Color::from32(seats::seatColor(options_, seat).value_or(Color32{255, 255, 255, 255}));
}

void ChallengePanel::show(const Match& m) {
  const ChallengeState& ch = m.challenge;
  // A panel never opened keeps the looks the design gave it.
  if (!ch.shown && ch.mover == 0) {
    swatch::show(panel, false);
    return;
  }
  swatch::show(panel, ch.shown);
  const bool person = !ch.byComputer;
  swatch::show(confirmButton, ch.choicesShown && person);
  swatch::show(cancelButton, ch.choicesShown && person);
  swatch::show(ownerFrame, ch.owner != ChallengeState::Owner::Hidden);
  swatch::show(ownerText, ch.ownerTextShown);
  swatch::show(loserText, ch.loserTextShown);
  swatch::show(cancelledText, ch.calledOff);

  // The mover may still be 0 while the panel is shown; the swatch then keeps its colour.
  if (isSeat(ch.mover)) swatch::setColor(moverSwatch, seatColour(ch.mover));
  for (int k = 0; k < 3; ++k) {
    const int seat = ch.optionSeat[k];
    swatch::show(optionFrame[k], ch.choicesShown && seat != 0);
    if (seat != 0) {
      swatch::setColor(optionSwatch[k], seatColour(seat));
      // Picks count from 1 and k from 0, so a pick of 2 lights the button at k = 1; 0 lights none.
      setButton(optionButton[k], ch.picked == k + 1 ? colours::kChosen : colours::kNotChosen);
      // Whom the option stands for, said when the keyboard reaches it.
      if (optionButton[k]) optionButton[k]->label = texts::playerText(options_, seat, "");
    } else if (ch.picked != 0 && person) {
      // A person's pick clears every option's ring, offered or not.
      setButton(optionButton[k], colours::kNotChosen);
    }
  }
  // The same shift finds the challenger: a pick of 3 reads optionSeat[2].
  swatch::setColor(challengerSwatch, ch.picked != 0 ? seatColour(ch.optionSeat[ch.picked - 1]) : colours::kChosen);
  if (ch.owner == ChallengeState::Owner::Player)
    swatch::setColor(ownerSwatch, Color::from32(seats::playerColor(options_, ch.ownerWho)));
  else if (ch.owner == ChallengeState::Owner::Seat)
    swatch::setColor(ownerSwatch, seatColour(ch.ownerWho));
}

}  // namespace wc
