// The match: the board, the cups and markers as templates, the status text, the
// challenge button and panel, the end-of-match buttons and the four corner labels.
#include "challenge/ChallengePanel.h"
#include "challenge/PanelLook.h"
#include "core/BoardRules.h"
#include "core/BoardTouch.h"
#include "core/FollowsParent.h"
#include "core/HintLine.h"
#include "core/MatchDriver.h"
#include "core/MatchKeys.h"
#include "core/MatchSetup.h"
#include "core/MatchSummary.h"
#include "core/MoveShow.h"
#include "core/MoveTarget.h"
#include "core/OnlineMatch.h"
#include "core/PausePanel.h"
#include "core/SeatShape.h"
#include "core/SeatToMoveMarker.h"
#include "core/SelectableCup.h"
#include "core/SelectionMarker.h"
#include "core/SideStrips.h"
#include "core/TurnDisplay.h"
#include "menus/Navigation.h"
#include "platform/Decimal.h"
#include "platform/OnlinePlayHere.h"
#include "scenes/BoardArt.h"
#include "scenes/ChallengePanelArt.h"
#include "scenes/LandscapeKit.h"
#include "scenes/MatchRoom.h"
#include "scenes/MatchScreen.h"
#include "scenes/SceneDesigns.h"
#include "scenes/SceneKit.h"

namespace wc::scenes {

namespace {
using art::kHalfCell;
// The light edge round the turn cross, the corner rings, the trace and the side strips, so
// that every seat colour stands out from the dark cells.
const Color& kOutline = colours::kLightEdge;

// A world picture that belongs on `parent`: a player's shape on a coloured one, or a
// light outline under a tinted one. Drawn only once it stands on its parent.
GameObject* addShape(GameObject* parent, const MatchOptions& o, Vec2 size) {
  auto shape = std::make_unique<GameObject>(parent->name() + " shape");
  auto* r = shape->add<SpriteRenderer>();
  r->size = size;
  r->setEnabled(false);
  shape->add<SeatShape>(o);
  return parent->addChild(std::move(shape));
}
// `grow` world units larger each way than the parent, `depth` behind it.
GameObject* addOutline(GameObject* parent, const std::string& spriteName, const char* suffix = " outline",
                       float grow = 0, float depth = 0.01f) {
  auto outline = std::make_unique<GameObject>(parent->name() + suffix);
  const auto* own = parent->get<SpriteRenderer>();
  auto* r = outline->add<SpriteRenderer>();
  r->setSprite(spriteName);
  r->size = {own->size.x + 2 * grow, own->size.y + 2 * grow};
  r->offset = own->offset;
  r->setColor(kOutline);
  r->setEnabled(false);
  outline->add<FollowsParent>()->depth = depth;
  return parent->addChild(std::move(outline));
}

struct Templates {
  GameObject* wait;
  GameObject* disc;
  GameObject* marker;
  GameObject* target;
  GameObject* cup;
  GameObject* ticks;
  GameObject* centre;
  GameObject* ring;
};

// The objects the match copies: the wait object, the disc, the two markers, the cup and the
// board's decorations. The cup and the markers hand their touches to the driver.
Templates addTemplates(Scene& s, const MatchOptions& o, MatchDriver* driver) {
  using namespace kit;
  Templates t{};
  t.wait = s.addTemplate("Wait script");

  t.disc = s.addTemplate("color_center");
  t.disc->setTag("color");
  art::look(t.disc, art::Piece::Disc);
  addShape(t.disc, o, {0.2f, 0.2f});

  t.marker = s.addTemplate("blue");
  art::look(t.marker, art::Piece::Selection);
  t.marker->add<Collider>()->radius = 0.33f;
  t.marker->add<SelectionMarker>()->driver = driver;

  t.target = s.addTemplate("green");
  t.target->setTag("green");
  art::look(t.target, art::Piece::Target);
  t.target->add<Collider>()->radius = 0.33f;
  t.target->add<MoveTarget>()->driver = driver;

  t.cup = s.addTemplate("white");
  t.cup->setTag("unclicked");
  art::look(t.cup, art::Piece::Cup);
  t.cup->add<Collider>()->radius = 0.33f;
  t.cup->add<SelectableCup>()->driver = driver;

  // Decorations: a cross through the middle of the board, ticked at every cell edge, and
  // a ring on each corner cell; all take the colour of the seat to move.
  t.ticks = s.addTemplate("lines");
  t.ticks->setTag("turn");
  art::look(t.ticks, art::Piece::Tick);
  addOutline(t.ticks, "tick_outline");
  t.centre = s.addTemplate("center");
  t.centre->setTag("cturn");
  art::look(t.centre, art::Piece::Centre);
  addOutline(t.centre, "centre_outline");
  addShape(t.centre, o, {0.17f, 0.17f});
  t.ring = s.addTemplate("corner_circle");
  t.ring->setTag("corners");
  art::look(t.ring, art::Piece::Ring);
  addOutline(t.ring, "corner_ring_outline");
  return t;
}

struct MatchParts {
  MatchSetup* setup;
  Navigation* navigation;
  MoveShow* show;
};

// The trace of the last move: a ring on its source and a line along its path, under the
// cups; hidden until a move is made.
MoveShow* addTrace(Scene& s, const MatchOptions& o) {
  using namespace kit;
  auto* show = s.add("Move show")->add<MoveShow>(o);
  show->traceFrom = sprite(nullptr, s, "Last move from", "trace_ring", {0, 0, 5.5f}, {0.62f, 0.62f});
  addOutline(show->traceFrom, "trace_ring_outline");
  show->tracePath = s.add("Last move path");
  show->tracePath->setPosition({0, 0, 5.5f});
  for (int i = 0; i < MoveShow::kPathSegments; ++i) {
    const std::string n = decimal(i + 1);
    show->pathEdge[i] =
        sprite(show->tracePath, s, ("Path edge " + n).c_str(), "trace_line", {0, 0, 5.51f}, {0.1f, 0.1f}, kOutline);
    show->pathSegment[i] =
        sprite(show->tracePath, s, ("Path " + n).c_str(), "trace_double", {0, 0, 5.5f}, {0.1f, MoveShow::kLineWidth});
  }
  show->arrowEdge =
      sprite(show->tracePath, s, "Last move arrow edge", "trace_arrow", {0, 0, 5.495f}, {0.3f, 0.3f}, kOutline);
  show->arrow = sprite(show->tracePath, s, "Last move arrow", "trace_arrow", {0, 0, 5.49f}, {0.25f, 0.25f});
  show->traceFrom->setActive(false);
  show->tracePath->setActive(false);
  return show;
}

// The strips along the frame on each seat's start side: seat 1 top, 2 right, 3 bottom,
// 4 left; each with its player's shape and number, a two-line edge, and online "You are
// Player N" beside this device's own. Over the strip of the seat to move, "Seat to move".
void addSideStrips(Scene& s, const Match& m, const MatchOptions& o, int yourPlayer) {
  using namespace kit;
  constexpr float kMid = -kHalfCell, kFrameNear = 2.4375f, kFrameFar = -3.1125f;
  constexpr float kLength = 2.7f, kWidth = 0.15f, kApart = 0.25f;
  // The band of the seat to move: longer than the strip, an arrow on each end beyond it, and
  // thicker, mostly outwards (over the frame and the table, hardly over the start line).
  constexpr float kBandLength = 3.6f, kBandWidth = 0.3f, kBandOut = 0.045f;
  struct Side {
    Vec2 at;
    bool alongRows;
    float out;      // +1 when the seat's side is up or right of the middle, else -1
    float degrees;  // the band's turn: its arrows point into the board
  };
  const Side sides[kSeats + 1] = {{},
                                  {{kMid, kFrameNear}, true, 1, 180},
                                  {{kFrameNear, kMid}, false, 1, 90},
                                  {{kMid, kFrameFar}, true, -1, 0},
                                  {{kFrameFar, kMid}, false, -1, -90}};
  auto* strips = s.add("Side strips")->add<SideStrips>(o);
  strips->yourPlayer = yourPlayer;
  for (int seat = 1; seat <= kSeats; ++seat) {
    const Side& d = sides[seat];
    const Vec2 size = d.alongRows ? Vec2{kLength, kWidth} : Vec2{kWidth, kLength};
    GameObject* strip =
        sprite(nullptr, s, ("Seat side " + decimal(seat)).c_str(), "side_strip", {d.at.x, d.at.y, 4}, size);
    // The inner edge takes the ink that stands out from the seat's colour; the light rim round it.
    strips->edge[seat] = addOutline(strip, "strip_edge", " edge", 0.02f, 0.02f);
    addOutline(strip, "strip_edge", " rim", 0.045f, 0.03f);
    // The shape on the strip's middle, the number on a light badge beside it.
    addShape(strip, o, {0.19f, 0.19f});
    const Vec2 badge = d.alongRows ? Vec2{d.at.x + kApart, d.at.y} : Vec2{d.at.x, d.at.y - kApart};
    // One object draws the badge and then its number on it.
    GameObject* number = sprite(strip, s, "Seat side number", "badge", {badge.x, badge.y, 3.9f}, {0.32f, 0.32f});
    strips->strip[seat] = strip;
    auto* t = number->add<Text>();
    t->fontSize = 0.235f;  // at least 12 CSS pixels on the smallest phone (kit::kMinFont)
    t->bold = true;
    t->setColor(kButtonInk);
    strips->number[seat] = t;
    // Outside the frame, along the strip: above the top one, below the bottom one, beside the others.
    // As large as the seat's number (kit::kMinFont on the smallest phone).
    const Vec2 out = seat == 1   ? Vec2{0, 0.22f}
                     : seat == 3 ? Vec2{0, -0.22f}
                     : seat == 2 ? Vec2{0.22f, 0}
                                 : Vec2{-0.22f, 0};
    GameObject* you = kit::worldText(strip, s, "Text you", "", {d.at.x + out.x, d.at.y + out.y, 3.9f}, 0.235f, kInk);
    you->setRotation(d.alongRows ? 0.f : seat == 2 ? -90.f : 90.f);
    you->setActive(false);
    strips->you[seat] = you->get<Text>();
  }
  auto* marker = s.add("Seat to move script")->add<SeatToMoveMarker>(m, o);
  marker->band = sprite(nullptr, s, "Seat to move", "seat_band", {0, 0, 4.06f}, {kBandLength, kBandWidth});
  marker->rim = sprite(nullptr, s, "Seat to move rim", "seat_band", {0, 0, 4.07f},
                       {kBandLength + 0.06f, kBandWidth + 0.06f}, kOutline);
  marker->arrows = sprite(nullptr, s, "Seat to move arrows", "seat_arrows", {0, 0, 4.05f}, {kBandLength, kBandWidth});
  for (int seat = 1; seat <= kSeats; ++seat) {
    const Side& d = sides[seat];
    const Vec2 at = d.alongRows ? Vec2{d.at.x, d.at.y + d.out * kBandOut} : Vec2{d.at.x + d.out * kBandOut, d.at.y};
    marker->at[seat] = {at.x, at.y, 4.06f};
    marker->degrees[seat] = d.degrees;
  }
}

// The components with a role in the match (their start runs in this order), the board and
// the turn display with its four corner labels.
MatchParts addBoard(Scene& s, Match& m, const MatchOptions& o, const Templates& t, MatchDriver* driver,
                    int yourPlayer) {
  using namespace kit;
  MatchParts parts{};
  parts.setup = s.add("SetBoard script")->add<MatchSetup>(m, o);
  parts.setup->cupTemplate = t.cup;
  parts.setup->tickTemplate = t.ticks;
  parts.setup->ringTemplate = t.ring;
  parts.setup->centreTemplate = t.centre;
  parts.setup->discTemplate = t.disc;
  parts.setup->markerTemplate = t.marker;
  parts.setup->targetTemplate = t.target;
  parts.setup->waitTemplate = t.wait;

  s.add("AI script");
  parts.navigation = s.add("Navigation")->add<Navigation>();

  GameObject* board = art::addBoard(s);
  board->add<Collider>()->radius = 2.85f;  // a touch between the cups, for the hint line
  board->add<BoardTouch>()->driver = driver;

  // Corner labels, on the four corner cells.
  auto* display = s.add("Turn script")->add<TurnDisplay>(m, o);
  display->pieces = parts.setup;
  display->labelTR = art::addCornerLabel(s, nullptr, "Corner TR", {7, 7});
  display->labelTL = art::addCornerLabel(s, nullptr, "Corner TL", {0, 7});
  display->labelBR = art::addCornerLabel(s, nullptr, "Corner BR", {7, 0});
  display->labelBL = art::addCornerLabel(s, nullptr, "Corner BL", {0, 0});
  parts.show = addTrace(s, o);
  addSideStrips(s, m, o, yourPlayer);
  return parts;
}

// The status line, the challenge button and the two end-of-match buttons (online, only the
// menu button, which leaves the room).
void addStatusAndButtons(Scene& s, MatchSetup* setup, MatchDriver* driver, Navigation* go, OnlineMatch* online) {
  using namespace kit;
  driver->status = text(nullptr, s, "Text Status", "", 540, 300, 1000, 300, 92, kInk, true)->get<Text>();
  setup->challengeButton = button(nullptr, s, "Button challenge", "Challenge!", 540, 1650, 640, 150,
                                  std::bind_front(&MatchDriver::challenge, driver), kRed, 64);
  setup->challengeCaption = setup->challengeButton->child("Text")->get<Text>();
  if (online) {
    setup->exitButton =
        button(nullptr, s, "Button exit", "Menu", 540, 1650, 460, 140, std::bind_front(&OnlineMatch::leave, online));
    return;
  }
  setup->playAgainButton = button(nullptr, s, "Button play again", "Play again", 290, 1650, 460, 140,
                                  std::bind_front(&Navigation::toGame, go));
  setup->exitButton =
      button(nullptr, s, "Button exit", "Menu", 790, 1650, 460, 140, std::bind_front(&Navigation::toMenu, go));
}

// The summary at the end of the match, over the lower part of the board, above the end
// buttons: who won, then a line a player and the length.
MatchSummary* addSummary(Scene& s, const MatchOptions& o) {
  using namespace kit;
  auto* summary = s.add("Summary script")->add<MatchSummary>(o);
  GameObject* panel = image(nullptr, s, "Match summary", 540, 1290, 980, 420, kPanel, "", 36);
  summary->panel = panel;
  summary->title = text(panel, s, "Text summary title", "", 540, 1135, 900, 70, 48, kInk, true)->get<Text>();
  // The longest line, "Player 1: 123 moves, challenges 12/12, sat out 12", fits on one.
  summary->lines = text(panel, s, "Text summary", "", 540, 1300, 950, 250, 36, kInk)->get<Text>();
  return summary;
}

// The challenge panel: the mover and the challenger, the three options, the owner's swatch
// and texts of the verdict, cancel and confirm.
ChallengePanel* addChallengePanel(Scene& s, const Match& m, const MatchOptions& o, MatchSetup* setup,
                                  MatchDriver* driver) {
  using namespace kit;
  auto* ch = s.add("challenge script")->add<ChallengePanel>(o);
  const art::PanelCalls calls{std::bind_front(&MatchDriver::pick, driver),
                              std::bind_front(&MatchDriver::cancel, driver),
                              std::bind_front(&MatchDriver::confirm, driver)};
  const art::PanelObjects p = art::addChallengePanelObjects(s, art::Placement{}, &calls);
  setup->challengePanel = p.bg;
  ch->panel = p.bg;
  auto* look = s.add("Panel look")->add<PanelLook>(m);
  look->panel = ch;
  look->confirmCaption = p.confirmButton->child("Text")->get<Text>();
  for (GameObject* swatch : {p.moverSwatch, p.challengerSwatch, p.ownerSwatch})
    swatch->child(swatch->name() + " shape")->add<SeatShape>(o);
  ch->moverSwatch = p.moverSwatch;
  ch->challengerSwatch = p.challengerSwatch;
  for (int i = 0; i < 3; ++i) {
    p.optionSwatch[i]->child(p.optionSwatch[i]->name() + " shape")->add<SeatShape>(o);
    look->unavailable[i] = p.unavailable[i];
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
  // The hint line under the buttons, clear of the challenge button.
  place(named(s, "Text hint"), 1488, 880, 820, 100);  // two lines in a longer language
  shift(named(s, "Challenge bg"), -10, -470);
  place(named(s, "Button pause"), 1835, 85);
  place(named(s, "Pause panel"), 960, 540, 1920, 1080);
  // The summary over the lower part of the board, as in portrait.
  place(named(s, "Match summary"), 530, 810, 980, 400);
  place(named(s, "Text summary title"), 530, 660, 900, 70);
  place(named(s, "Text summary"), 530, 820, 950, 250);
}

// The pause button in the top right corner, a small icon of two bars, and the pause panel
// over everything: a veil that takes every touch outside its card, and the card's three
// buttons (online, no new match, and leaving leaves the room).
void addPausePanel(Scene& s, const MatchParts& parts, OnlineMatch* online) {
  Navigation* go = parts.navigation;
  using namespace kit;
  GameObject* script = s.add("Pause script");
  script->setRunsWhilePaused(true);
  auto* pause = script->add<PausePanel>();

  GameObject* icon = image(nullptr, s, "Button pause", 990, 90, kit::kMinTarget, kit::kMinTarget, kGrey, "", 32);
  parts.setup->pauseButton = icon;
  icon->add<Button>()->onClick = std::bind_front(&PausePanel::open, pause);
  image(icon, s, "Bar left", 970, 90, 20, 56, kButtonInk, "", 4);
  image(icon, s, "Bar right", 1010, 90, 20, 56, kButtonInk, "", 4);
  icon->label = "Pause";

  GameObject* panel = image(nullptr, s, "Pause panel", 540, 960, 1080, 1920, kit::kVeil);
  panel->fillsView = true;
  panel->setRunsWhilePaused(true);
  panel->add<Button>();
  image(panel, s, "Pause card", 540, 960, 800, 760, kPanel, "", 44);
  GameObject* choices = group(panel, s, "Pause choices");
  text(choices, s, "Text paused", "Paused", 540, 700, 700, 100, 72, kInk, true);
  button(choices, s, "Button resume", "Resume", 540, 860, 560, 140, std::bind_front(&PausePanel::resume, pause),
         kGreen);
  GameObject* question = nullptr;
  if (online) {
    button(choices, s, "Button leave", "Leave match", 540, 1130, 560, 140, std::bind_front(&OnlineMatch::leave, online),
           kGrey);
  } else {
    button(choices, s, "Button restart", "New match", 540, 1040, 560, 140,
           std::bind_front(&PausePanel::askNewMatch, pause));
    button(choices, s, "Button leave", "Leave match", 540, 1220, 560, 140, std::bind_front(&PausePanel::leave, pause),
           kGrey);
    // "New match" asks first, on the same card.
    question = group(panel, s, "New match question");
    text(question, s, "Text confirm", "Start a new match? This one will be lost.", 540, 790, 700, 240, 56, kInk, true);
    button(question, s, "Button confirm keep", "Keep playing", 540, 1040, 560, 140,
           std::bind_front(&PausePanel::keepPlaying, pause), kGreen);
    button(question, s, "Button confirm new", "New match", 540, 1220, 560, 140,
           std::bind_front(&PausePanel::newMatch, pause));
  }

  pause->panel = panel;
  pause->choices = choices;
  pause->question = question;
  pause->setup = parts.setup;
  pause->toNewMatch = std::bind_front(&Navigation::toGame, go);
  pause->toMenu = std::bind_front(&Navigation::toMenu, go);
}

}  // namespace

MatchScreen addMatchScreen(Scene& s, Match& m, const MatchOptions& o, bool real, OnlineSession* session) {
  if (!onlinePlayHere()) session = nullptr;
  // The board's cells run from -3.0375 to 2.3625 on both axes; centre it on the canvas.
  s.camera.center = {-kHalfCell, -kHalfCell};
  s.camera.anchor = {540, 1010};
  s.camera.pixelsPerUnit = 178;
  s.camera.background = kit::kPageBg;

  MatchScreen screen;
  // The driver starts the match once everything that shows it has started: its object comes
  // last (finishMatchScreen adds it).
  screen.driverObject = std::make_unique<GameObject>("Match script");
  auto* driver = screen.driver = screen.driverObject->add<MatchDriver>(m, o);
  // Online, the match is the server's: the driver shows what it sends.
  OnlineMatch* online = session ? screen.driverObject->add<OnlineMatch>(m, *session) : nullptr;

  const Templates t = addTemplates(s, o, driver);
  const MatchParts parts = addBoard(s, m, o, t, driver, session ? session->player() : 0);
  screen.setup = parts.setup;
  addStatusAndButtons(s, parts.setup, driver, parts.navigation, online);
  // The hint line, under the board.
  auto* hint = screen.hint =
      kit::text(nullptr, s, "Text hint", "", 540, 1558, 1000, 40, 36, kit::kInk)->add<HintLine>();
  ChallengePanel* panel = screen.panel = addChallengePanel(s, m, o, parts.setup, driver);
  // The summary of a match played here; a match on the server keeps its own counts.
  MatchSummary* summary = online || !real ? nullptr : addSummary(s, o);
  if (real) addPausePanel(s, parts, online);

  driver->pieces = parts.setup;
  driver->moveShow = parts.show;
  driver->panel = panel;
  driver->hint = hint;
  driver->summary = summary;
  if (online) {
    driver->remote = online;
    online->driver = driver;
    online->pieces = parts.setup;
    online->hint = hint;
    online->toMenu = std::bind_front(&Navigation::toMenu, parts.navigation);
  }
  // The keyboard's ring over the cells, in front of the cups and markers.
  auto* keys = s.add("Match keys")->add<MatchKeys>(m, o);
  keys->ring = kit::sprite(nullptr, s, "Keyboard focus", "focus_ring", {0, 0, 0.5f}, {0.7f, 0.7f});
  keys->challengeButton = parts.setup->challengeButton;
  keys->driver = driver;
  return screen;
}

void finishMatchScreen(Scene& s, MatchScreen& screen) {
  s.add(std::move(screen.driverObject));
  placeLandscape(s);
  useTheRoom(s);
}

void designGame(Scene& s, Match& m, const MatchOptions& o, OnlineSession* session) {
  MatchScreen screen = addMatchScreen(s, m, o, true, session);
  finishMatchScreen(s, screen);
}

}  // namespace wc::scenes
