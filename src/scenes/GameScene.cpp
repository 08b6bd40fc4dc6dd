// The match: the board, the cups and markers as templates, the status text, the
// challenge button and panel, the end-of-match buttons and the four corner labels.
#include "ai/ComputerPlayer.h"
#include "challenge/ChallengePanel.h"
#include "core/BoardRules.h"
#include "core/MatchSetup.h"
#include "core/MoveTarget.h"
#include "core/PausePanel.h"
#include "core/SelectableCup.h"
#include "core/SelectionMarker.h"
#include "core/TurnDisplay.h"
#include "core/TurnSequence.h"
#include "menus/Navigation.h"
#include "scenes/BoardArt.h"
#include "scenes/ChallengePanelArt.h"
#include "scenes/LandscapeKit.h"
#include "scenes/SceneDesigns.h"
#include "scenes/SceneKit.h"

namespace wc::scenes {

namespace {
using art::kHalfCell;

struct Templates {
  GameObject* wait;
  GameObject* disc;
  GameObject* target;
  GameObject* cup;
  GameObject* ticks;
  GameObject* centre;
  GameObject* ring;
};

// The objects the match copies: the wait object, the disc, the two markers, the cup and the
// board's decorations.
Templates addTemplates(Scene& s, Match& m, const MatchOptions& o) {
  using namespace kit;
  Templates t{};
  t.wait = s.addTemplate("Wait script");
  t.wait->add<TurnSequence>(m, o)->waitTemplate = t.wait;

  t.disc = s.addTemplate("color_center");
  t.disc->setTag("color");
  art::look(t.disc, art::Piece::Disc);

  GameObject* blueT = s.addTemplate("blue");
  art::look(blueT, art::Piece::Selection);
  blueT->add<Collider>()->radius = 0.33f;
  blueT->add<SelectionMarker>(m);

  t.target = s.addTemplate("green");
  {
    t.target->setTag("green");
    art::look(t.target, art::Piece::Target);
    t.target->add<Collider>()->radius = 0.33f;
    auto* g = t.target->add<MoveTarget>(m, o);
    g->discTemplate = t.disc;
    g->waitTemplate = t.wait;
  }
  t.cup = s.addTemplate("white");
  {
    t.cup->setTag("unclicked");
    art::look(t.cup, art::Piece::Cup);
    t.cup->add<Collider>()->radius = 0.33f;
    auto* c = t.cup->add<SelectableCup>(m);
    c->markerTemplate = blueT;
    c->targetTemplate = t.target;
  }
  // Decorations: a cross through the middle of the board, ticked at every cell edge, and
  // a ring on each corner cell; all take the colour of the seat to move.
  t.ticks = s.addTemplate("lines");
  t.ticks->setTag("turn");
  art::look(t.ticks, art::Piece::Tick);
  t.centre = s.addTemplate("center");
  t.centre->setTag("cturn");
  art::look(t.centre, art::Piece::Centre);
  t.ring = s.addTemplate("corner_circle");
  t.ring->setTag("corners");
  art::look(t.ring, art::Piece::Ring);
  return t;
}

struct MatchParts {
  MatchSetup* setup;
  ComputerPlayer* computer;
  Navigation* navigation;
};

// The components with a role in the match (their start runs in this order), the board and
// the turn display with its four corner labels.
MatchParts addBoard(Scene& s, Match& m, const MatchOptions& o, const Templates& t) {
  using namespace kit;
  MatchParts parts{};
  parts.setup = s.add("SetBoard script")->add<MatchSetup>(m, o);
  parts.setup->cupTemplate = t.cup;
  parts.setup->tickTemplate = t.ticks;
  parts.setup->ringTemplate = t.ring;
  parts.setup->centreTemplate = t.centre;
  parts.setup->discTemplate = t.disc;

  parts.computer = s.add("AI script")->add<ComputerPlayer>(m, o);
  parts.computer->discTemplate = t.disc;
  parts.computer->waitTemplate = t.wait;
  parts.computer->setup = parts.setup;

  parts.navigation = s.add("Navigation")->add<Navigation>();

  art::addBoard(s);

  // Corner labels, on the four corner cells.
  auto* display = s.add("Turn script")->add<TurnDisplay>(m, o);
  display->waitTemplate = t.wait;
  display->labelTR = art::addCornerLabel(s, nullptr, "Corner TR", {7, 7});
  display->labelTL = art::addCornerLabel(s, nullptr, "Corner TL", {0, 7});
  display->labelBR = art::addCornerLabel(s, nullptr, "Corner BR", {7, 0});
  display->labelBL = art::addCornerLabel(s, nullptr, "Corner BL", {0, 0});
  return parts;
}

// The status line, the challenge button (bound once the panel exists) and the two
// end-of-match buttons.
GameObject* addStatusAndButtons(Scene& s, Navigation* go) {
  using namespace kit;
  text(nullptr, s, "Text Status", "", 540, 300, 1000, 300, 92, kInk, true);
  GameObject* challenge = button(nullptr, s, "Button challenge", "Challenge!", 540, 1650, 640, 150, {}, kRed, 64);
  button(nullptr, s, "Button play again", "Play again", 290, 1650, 460, 140, [go] { go->toGame(); });
  button(nullptr, s, "Button exit", "Menu", 790, 1650, 460, 140, [go] { go->toMenu(); });
  return challenge;
}

// The challenge panel: the mover and the challenger, the three options, the owner's swatch
// and texts of the verdict, cancel and confirm.
ChallengePanel* addChallengePanel(Scene& s, Match& m, const MatchOptions& o, const Templates& t,
                                  const MatchParts& parts) {
  using namespace kit;
  auto* ch = s.add("challenge script")->add<ChallengePanel>(m, o);
  ch->waitTemplate = t.wait;
  ch->setup = parts.setup;
  ch->computer = parts.computer;
  const art::PanelCalls calls{[ch](int k) { ch->pick(k); }, [ch] { ch->cancel(); }, [ch] { ch->confirm(); }};
  const art::PanelObjects p = art::addChallengePanelObjects(s, art::Placement{}, &calls);
  ch->moverSwatch = p.moverSwatch;
  ch->challengerSwatch = p.challengerSwatch;
  for (int i = 0; i < 3; ++i) {
    ch->optionFrame[i] = p.optionFrame[i];
    ch->optionSwatch[i] = p.optionSwatch[i];
    ch->optionButton[i] = p.optionButton[i];
  }
  ch->ownerFrame = p.ownerFrame;
  ch->ownerSwatch = p.ownerSwatch;
  ch->ownerText = p.ownerText;
  ch->loserText = p.loserText;
  ch->cancelledText = p.cancelledText;
  ch->cancelButton = p.cancelButton;
  ch->confirmButton = p.confirmButton;
  return ch;
}

// Landscape: the board on the left at its portrait size, the status and the buttons beside
// it (the banner runs under them); the challenge panel covers the board as in portrait.
void placeLandscape(Scene& s) {
  using namespace kit;
  landscape(s);
  s.landscapeCamera.center = s.camera.center;
  s.landscapeCamera.anchor = {530, 540};
  s.landscapeCamera.pixelsPerUnit = s.camera.pixelsPerUnit;
  place(named(s, "Text Status"), 1488, 230, 820, 300);
  place(named(s, "Button challenge"), 1488, 620);
  place(named(s, "Button play again"), 1488, 540);
  place(named(s, "Button exit"), 1488, 720);
  shift(named(s, "Challenge bg"), -10, -470);
  place(named(s, "Button pause"), 1850, 70);
  place(named(s, "Pause panel"), 960, 540, 1920, 1080);
}

// The pause button in the top right corner, a small icon of two bars, and the pause panel
// over everything: a veil that takes every touch outside its card, and the card's three
// buttons.
void addPausePanel(Scene& s, const MatchParts& parts) {
  Navigation* go = parts.navigation;
  using namespace kit;
  GameObject* script = s.add("Pause script");
  script->setRunsWhilePaused(true);
  auto* pause = script->add<PausePanel>();

  GameObject* icon = image(nullptr, s, "Button pause", 990, 90, 130, 130, kGrey, "", 32);
  icon->add<Button>()->onClick = [pause] { pause->open(); };
  image(icon, s, "Bar left", 970, 90, 20, 56, kButtonInk, "", 4);
  image(icon, s, "Bar right", 1010, 90, 20, 56, kButtonInk, "", 4);

  GameObject* panel = image(nullptr, s, "Pause panel", 540, 960, 1080, 1920, Color{0, 0, 0, 0.72f});
  panel->setRunsWhilePaused(true);
  panel->add<Button>();
  image(panel, s, "Pause card", 540, 960, 800, 760, kPanel, "", 44);
  text(panel, s, "Text paused", "Paused", 540, 700, 700, 100, 72, kInk, true);
  button(panel, s, "Button resume", "Resume", 540, 860, 560, 140, [pause] { pause->resume(); }, kGreen);
  button(panel, s, "Button restart", "New match", 540, 1040, 560, 140, [pause] { pause->newMatch(); });
  button(panel, s, "Button leave", "Leave match", 540, 1220, 560, 140, [pause] { pause->leave(); }, kGrey);

  pause->panel = panel;
  pause->setup = parts.setup;
  pause->toNewMatch = [go] { go->toGame(); };
  pause->toMenu = [go] { go->toMenu(); };
}

}  // namespace

void designGame(Scene& s, Match& m, const MatchOptions& o) {
  // The board's cells run from -3.0375 to 2.3625 on both axes; centre it on the canvas.
  s.camera.center = {-kHalfCell, -kHalfCell};
  s.camera.anchor = {540, 1010};
  s.camera.pixelsPerUnit = 178;
  s.camera.background = kit::kPageBg;

  const Templates t = addTemplates(s, m, o);
  const MatchParts parts = addBoard(s, m, o, t);
  GameObject* challengeButton = addStatusAndButtons(s, parts.navigation);
  ChallengePanel* panel = addChallengePanel(s, m, o, t, parts);
  challengeButton->get<Button>()->onClick = [panel] { panel->open(); };
  addPausePanel(s, parts);

  // What the templates' copies work with, now that it exists.
  auto* sequence = t.wait->get<TurnSequence>();
  sequence->setup = parts.setup;
  sequence->computer = parts.computer;
  sequence->challengePanel = panel;
  t.target->get<MoveTarget>()->setup = parts.setup;
  placeLandscape(s);
}

}  // namespace wc::scenes
