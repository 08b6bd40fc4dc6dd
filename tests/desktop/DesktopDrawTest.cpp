// The desktop shell drawing real scenes into an off-screen surface, read back by pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

#include "core/BoardRules.h"
#include "core/Colours.h"
#include "core/MatchDriver.h"
#include "core/MatchSetup.h"
#include "menus/MatchOptionsScreen.h"
#include "menus/PlayersScreen.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/HouseAds.h"
#include "scenes/Program.h"

namespace wc {
namespace {

bool whiteish(Color32 c) { return c.r > 215 && c.g > 215 && c.b > 215; }
int brightest(Color32 c) { return std::max({int{c.r}, int{c.g}, int{c.b}}); }

// With WC_TEST_PICTURES=folder set, the pictures the tests read are saved there to look at.
void keepPicture(const desktop::DesktopBackend& shell, const std::string& name) {
  if (const char* dir = std::getenv("WC_TEST_PICTURES")) shell.savePicture(std::string(dir) + "/" + name + ".png");
}

// A cell's middle; on a corner cell a point inside its ring, above or below its label.
Vec2 cellPointOnCanvas(int x, int y) {
  const Vec3 p = rules::cellToPosition({x, y}, 5);
  const float aside = rules::isCorner(x, y) ? (y == 0 ? 0.2f : -0.2f) : 0.0f;
  return engine().scene()->camera.worldToCanvas({p.x, p.y + aside});
}

struct Setup {
  int cups, layout;
};
void PrintTo(const Setup& s, std::ostream* os) { *os << "cups " << s.cups << ", layout " << s.layout; }

class GameStartPicture : public ::testing::TestWithParam<Setup> {};

// Every cup the board setup placed is drawn as a white cup on its cell; every other
// cell shows the board, and the match's banner runs along the bottom: in a portrait window
// and in a landscape one, where the board stands on the left.
TEST_P(GameStartPicture, CupsAreWhiteOnTheirCellsAndOtherCellsAreNot) {
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
    SCOPED_TRACE(w > h ? "landscape" : "portrait");
    resetProgramState();
    registerScenes(engine());
    matchOptions().cups = static_cast<CupCount>(GetParam().cups);
    matchOptions().layout = static_cast<MatchLayout>(GetParam().layout);
    matchOptions().colour[1] = {96, 96, 96, 255};
    matchOptions().colour[2] = {127, 51, 0, 255};
    matchOptions().colour[3] = {20, 90, 200, 255};
    matchOptions().colour[4] = {200, 30, 40, 255};

    desktop::DesktopBackend shell;
    ASSERT_TRUE(shell.openOffscreen(w, h));
    shell.boot("Game");
    shell.step();
    ASSERT_GT(shell.drawCount(), 0u);
    ASSERT_EQ(engine().layout(), w > h ? Layout::Landscape : Layout::Portrait);

    const int seats = GetParam().layout == 1 ? 2 : 4;
    int cups = 0;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        const Color32 c = shell.pixelAtCanvas(cellPointOnCanvas(x, y));
        const int code = currentMatch().board[x][y];
        if (code >= 1 && code <= 4) {
          ++cups;
          EXPECT_TRUE(whiteish(c)) << "cup at " << x << "," << y << " drawn as " << int{c.r} << "," << int{c.g} << ","
                                   << int{c.b};
        } else {
          EXPECT_LT(brightest(c), 190) << "cell " << x << "," << y << " looks like a cup";
        }
      }
    EXPECT_EQ(cups, seats * cupsPerSeat(static_cast<CupCount>(GetParam().cups)));
    keepPicture(shell, "game-" + std::to_string(GetParam().cups) + "-" + std::to_string(GetParam().layout) +
                           (w > h ? "-landscape" : ""));

    const Vec2 canvas = engine().canvas();
    const Color32 banner = shell.pixelAtCanvas({canvas.x - 40, canvas.y - 10});
    EXPECT_GT(banner.r, 200);
    EXPECT_LT(banner.b, 120);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EverySetup, GameStartPicture,
    ::testing::Values(Setup{1, 1}, Setup{1, 2}, Setup{1, 3}, Setup{2, 1}, Setup{2, 2}, Setup{2, 3}), [](const auto& p) {
      return "Cups" + std::to_string(p.param.cups == 1 ? 3 : 6) + "Layout" + std::to_string(p.param.layout);
    });

// The end of a four-player match: the summary over the lower part of the board, its longest
// lines on one line each, and the end buttons clear of it, in either shape of window.
TEST(EndPicture, TheSummaryStandsOverTheLowerBoardAndTheEndButtonsStayClear) {
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
    SCOPED_TRACE(w > h ? "landscape" : "portrait");
    resetProgramState();
    registerScenes(engine());
    matchOptions().cups = CupCount::Three;
    matchOptions().layout = MatchLayout::FourPlayers;
    desktop::DesktopBackend shell;
    ASSERT_TRUE(shell.openOffscreen(w, h));
    shell.boot("Game");
    shell.step();
    Match& m = currentMatch();
    m.won = m.endShown = m.endButtonsShown = true;
    m.seatToMove = 3;
    m.phase = Phase::Over;
    m.step = 1;
    for (int p = 1; p <= kSeats; ++p) m.tally.player[p] = {123, 12, 12, 12};
    m.tally.lengthMicros = 3'599'000'000;
    engine().find("Match script")->get<MatchDriver>()->refresh();
    shell.step();
    shell.step();
    keepPicture(shell, w > h ? "summary-landscape" : "summary");
    EXPECT_EQ(engine().find("Text summary")->get<Text>()->text(),
              "Player 1: 123 moves, challenges 12/12, sat out 12\nPlayer 2: 123 moves, challenges 12/12, sat out 12\n"
              "Player 3: 123 moves, challenges 12/12, sat out 12\nPlayer 4: 123 moves, challenges 12/12, sat out 12\n"
              "Length 59:59");
    const bool wide = w > h;
    const Color32 panel = shell.pixelAtCanvas(wide ? Vec2{530, 995} : Vec2{540, 1480});
    const Color32 want{static_cast<std::uint8_t>(Color::channel8(colours::kPanel.r)),
                       static_cast<std::uint8_t>(Color::channel8(colours::kPanel.g)),
                       static_cast<std::uint8_t>(Color::channel8(colours::kPanel.b)), 255};
    EXPECT_LE(std::abs(panel.r - want.r) + std::abs(panel.g - want.g) + std::abs(panel.b - want.b), 12);
    // Above each caption, inside its button.
    for (Vec2 button :
         wide ? std::vector<Vec2>{{1488, 485}, {1488, 665}} : std::vector<Vec2>{{290, 1595}, {790, 1595}}) {
      const Color32 c = shell.pixelAtCanvas(button);
      EXPECT_GT(c.r, 200) << button.x << "," << button.y;
      EXPECT_LT(c.b, 120) << button.x << "," << button.y;
    }
  }
}

// A scene of probes: a UI button and a touchable disc that count their presses, and discs
// that show depth order, tint and a disabled renderer.
int buttonPresses = 0;
int discTouches = 0;
class CountTouches : public ComponentOf<CountTouches> {
 public:
  void onPointerDown() override { ++discTouches; }
};

void designProbe(Scene& s) {
  s.camera.background = {0, 0, 0, 1};
  auto disc = [&](const char* name, Vec3 at, Color c) {
    GameObject* o = s.add(name);
    o->setPosition(at);
    auto* r = o->add<SpriteRenderer>();
    r->setSprite("disc");
    r->size = {1, 1};
    r->setColor(c);
    return o;
  };
  // Near (blue, depth 1) made before far (red, depth 5): depth decides, not creation.
  disc("near", {-1, 0, 1}, Color{0, 0, 1, 1});
  disc("far", {-1, 0, 5}, Color{1, 0, 0, 1});
  disc("hidden renderer", {1, 0, 1}, Color{0, 1, 0, 1})->get<SpriteRenderer>()->setEnabled(false);
  GameObject* touchable = disc("touchable", {0, -3, 1}, Color::white());
  touchable->add<Collider>()->radius = 0.5f;
  touchable->add<CountTouches>();
  GameObject* b = s.add("Button", true);
  b->setPosition({540, 300, 0});
  b->size = {400, 200};
  b->add<Image>()->setColor(Color{1, 1, 0, 1});
  b->add<Button>()->onClick = [] { ++buttonPresses; };
}

class ProbeScene : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProgramState();
    engine().registerScene("Probe", designProbe);
    buttonPresses = discTouches = 0;
    // 540 × 1200: the canvas at half size with bars of 120 pixels above and below.
    ASSERT_TRUE(shell.openOffscreen(540, 1200));
    shell.boot("Probe");
    shell.step();
  }
  Vec2 out(Vec2 canvas) const { return shell.fit().toOutput(canvas); }
  void click(Vec2 o, Uint32 which = 0) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.which = which;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = static_cast<int>(o.x);
    ev.button.y = static_cast<int>(o.y);
    SDL_PushEvent(&ev);
    shell.step();
  }
  void finger(Vec2 o, SDL_FingerID id = 0, Uint32 type = SDL_FINGERDOWN) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.fingerId = id;
    ev.tfinger.x = o.x / 540.0f;
    ev.tfinger.y = o.y / 1200.0f;
    SDL_PushEvent(&ev);
    shell.step();
  }
  Vec2 worldOut(Vec2 w) const { return out(engine().scene()->camera.worldToCanvas(w)); }
  desktop::DesktopBackend shell;
};

TEST_F(ProbeScene, NearSpritesCoverFarOnesTintedAndDisabledOnesAreNotDrawn) {
  const Color32 stack = shell.pixelAtCanvas(engine().scene()->camera.worldToCanvas({-1, 0}));
  EXPECT_GT(stack.b, 180);
  EXPECT_LT(stack.r, 40);
  EXPECT_LT(stack.g, 40);
  const Color32 hidden = shell.pixelAtCanvas(engine().scene()->camera.worldToCanvas({1, 0}));
  EXPECT_EQ(brightest(hidden), 0);
  const Color32 bar = shell.pixelAtCanvas({540, -100});  // in the bar above the canvas
  EXPECT_EQ(brightest(bar), 0);
}

// Half way along their paths a hopping disc and a gliding button are drawn between source
// and target (the disc lifted and a little larger); touches still find the disc where it
// stands, and the next picture after the paths end shows both at rest.
TEST_F(ProbeScene, AnimatedObjectsAreDrawnAlongTheirPathWhileStayingPut) {
  GameObject* disc = engine().find("touchable");
  GameObject* button = engine().find("Button");
  const std::int64_t halfway = engine().nowMicros() - Motion::kSegmentMicros / 2;
  engine().motion().animateAlong(disc, {{2, -3}, {0, -3}}, PathStyle::Hop, halfway);
  engine().motion().animateAlong(button, {{540, 700}, {540, 300}}, PathStyle::Glide, halfway);
  shell.draw();
  keepPicture(shell, "probe_moving");
  const float lifted = -3 + Motion::kHopLift * 2;
  EXPECT_TRUE(whiteish(shell.pixelAtCanvas(engine().scene()->camera.worldToCanvas({1, lifted}))));
  EXPECT_EQ(brightest(shell.pixelAtCanvas(engine().scene()->camera.worldToCanvas({0, -3}))), 0);
  const Color32 moving = shell.pixelAtCanvas({540, 500});
  EXPECT_GT(moving.r, 200);
  EXPECT_LT(moving.b, 40);
  EXPECT_EQ(brightest(shell.pixelAtCanvas({540, 300})), 0);

  click(worldOut({0, -3}));
  EXPECT_EQ(discTouches, 1);

  engine().motion().animateAlong(disc, {{2, -3}, {0, -3}}, PathStyle::Hop, halfway - 1000000);
  engine().motion().animateAlong(button, {{540, 700}, {540, 300}}, PathStyle::Glide, halfway - 1000000);
  shell.step();
  EXPECT_FALSE(engine().motion().animating());
  EXPECT_TRUE(whiteish(shell.pixelAtCanvas(engine().scene()->camera.worldToCanvas({0, -3}))));
  EXPECT_GT(shell.pixelAtCanvas({540, 300}).r, 200);
}

TEST_F(ProbeScene, EachClickOrTouchReachesTheGameOnceAndTouchCopiesOfClicksAreDropped) {
  click(out({540, 300}));
  EXPECT_EQ(buttonPresses, 1);
  click(out({540, 300}), SDL_TOUCH_MOUSEID);  // SDL's mouse copy of a touch
  EXPECT_EQ(buttonPresses, 1);
  finger(out({540, 300}));
  EXPECT_EQ(buttonPresses, 2);
  click(worldOut({0, -3}));
  finger(worldOut({0, -3}));
  EXPECT_EQ(discTouches, 2);
  // The button's column, but in the bar above the canvas: outside, so nothing.
  click({270, 60});
  EXPECT_EQ(buttonPresses, 2);
}

TEST_F(ProbeScene, ASecondFingerDownBesideTheFirstPressesNothing) {
  const Vec2 button = out({540, 300});
  finger(button, 1);
  finger(button, 2);
  finger(button, 2, SDL_FINGERUP);
  EXPECT_EQ(buttonPresses, 1);
  finger(button, 1, SDL_FINGERUP);
  finger(button, 2);
  EXPECT_EQ(buttonPresses, 2);
}

TEST_F(ProbeScene, TheFullScreenAdvertTakesAllInputUntilItsCloseButtonIsPressed) {
  shell.ads().showInterstitial();
  shell.step();
  keepPicture(shell, "advert");
  const Color32 covered = shell.pixelAtCanvas({540, 300});
  EXPECT_LT(covered.r, 100) << "the button still shows through the advert";
  click(out({540, 300}));
  click(worldOut({0, -3}));
  EXPECT_EQ(buttonPresses, 0);
  EXPECT_EQ(discTouches, 0);
  EXPECT_TRUE(shell.ads().interstitialShown());
  click(out(desktop::HouseAds::kClose));
  EXPECT_FALSE(shell.ads().interstitialShown());
  EXPECT_GT(shell.pixelAtCanvas({540, 300}).r, 200);
  click(out({540, 300}));
  EXPECT_EQ(buttonPresses, 1);
  // Asked for again within the frequency cap's span, it does not show.
  shell.ads().showInterstitial();
  EXPECT_FALSE(shell.ads().interstitialShown());
  click(out({540, 300}));
  EXPECT_EQ(buttonPresses, 2);
}

TEST_F(ProbeScene, TheBannerLastsUntilTheNextSceneLoad) {
  shell.ads().showBanner();
  shell.step();
  EXPECT_TRUE(shell.ads().bannerShown());
  EXPECT_GT(shell.pixelAtCanvas({1040, kCanvasH - 10}).r, 200);
  engine().loadScene("Probe");
  shell.step();
  EXPECT_FALSE(shell.ads().bannerShown());
  EXPECT_EQ(brightest(shell.pixelAtCanvas({1040, kCanvasH - 10})), 0);
}

// Esc is the game's Back, once per press; the full-screen advert takes it first and closes.
int backs = 0;
class CountBacks : public ComponentOf<CountBacks> {
 public:
  bool onBack() override {
    ++backs;
    return true;
  }
};

TEST_F(ProbeScene, EscIsBackOncePerPressAndTheAdvertTakesItFirst) {
  backs = 0;
  engine().find("Button")->add<CountBacks>();
  auto esc = [&](bool repeat) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_ESCAPE;
    ev.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&ev);
    shell.step();
  };
  esc(false);
  esc(true);  // held down: the key repeats, the game hears it once
  EXPECT_EQ(backs, 1);
  shell.ads().showInterstitial();
  esc(false);
  EXPECT_FALSE(shell.ads().interstitialShown());
  EXPECT_EQ(backs, 1);
  esc(false);
  EXPECT_EQ(backs, 2);
}

// However the loop ends, the quit hooks run once before run() returns: the close button
// and SIGINT or SIGTERM (which SDL turns into the same quit event).
int raiseAfterStart = 0;
class RaiseSoon : public ComponentOf<RaiseSoon> {
 public:
  void start() override { startSequence(run()); }
  Sequence run() {
    co_await wait(0.05);
    if (raiseAfterStart)
      std::raise(raiseAfterStart);
    else {
      SDL_Event ev{};
      ev.type = SDL_QUIT;
      SDL_PushEvent(&ev);
    }
  }
};

TEST(DesktopQuit, TheQuitHooksRunWhenTheWindowClosesOrASignalEndsTheProgram) {
  for (int sig : {0, SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    resetProgramState();
    raiseAfterStart = sig;
    engine().registerScene("Quit soon", [](Scene& s) { s.add("raiser")->add<RaiseSoon>(); });
    int saves = 0;
    engine().onQuit("test save", [&] { ++saves; });
    desktop::DesktopBackend shell;
    ASSERT_TRUE(shell.openOffscreen(270, 480));
    EXPECT_EQ(shell.run("Quit soon"), 0);
    EXPECT_EQ(saves, 1);
    engine().onQuit("test save", nullptr);
  }
}

// A window wider than tall shows a screen's landscape layout on a 1920×1080 canvas, and a
// click lands where that layout put the button.
TEST(LandscapeWindow, TheCanvasTurnsWithTheWindowAndClicksFollowIt) {
  resetProgramState();
  buttonPresses = 0;
  engine().registerScene("Wide probe", [](Scene& s) {
    s.landscape = true;
    GameObject* b = s.add("Button", true);
    b->setPosition({540, 300, 0});
    b->size = {400, 200};
    b->add<Image>()->setColor(Color{1, 1, 0, 1});
    b->add<Button>()->onClick = [] { ++buttonPresses; };
    b->otherLayout = Placement{{1600, 800, 0}, {400, 200}};
  });
  desktop::DesktopBackend shell;
  ASSERT_TRUE(shell.openOffscreen(960, 540));
  shell.boot("Wide probe");
  shell.step();
  EXPECT_EQ(shell.fit().canvas, (Vec2{1920, 1080}));
  EXPECT_FLOAT_EQ(shell.fit().scale, 0.5f);
  EXPECT_GT(shell.pixelAtCanvas({1600, 800}).r, 200);
  EXPECT_LT(brightest(shell.pixelAtCanvas({540, 300})), 60) << "the portrait place is empty";
  SDL_Event ev{};
  ev.type = SDL_MOUSEBUTTONDOWN;
  ev.button.button = SDL_BUTTON_LEFT;
  const Vec2 at = shell.fit().toOutput({1600, 800});
  ev.button.x = static_cast<int>(at.x);
  ev.button.y = static_cast<int>(at.y);
  SDL_PushEvent(&ev);
  shell.step();
  EXPECT_EQ(buttonPresses, 1);
}

// SDL holds the screen saver off from its start; the game lets it run but in a match.
TEST(ScreenSaver, HeldOffOnlyWhileTheMatchIsShown) {
  resetProgramState();
  registerScenes(engine());
  matchOptions().cups = CupCount::Three;
  matchOptions().layout = MatchLayout::TwoPlayers;
  desktop::DesktopBackend shell;
  ASSERT_TRUE(shell.openOffscreen(540, 960));
  EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "at start";
  shell.boot("Menu");
  EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "on the menu";
  for (const char* scene : {"Game", "Game"}) {  // a match, then the next one ("Play again")
    engine().loadScene(scene);
    shell.step();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "in a match";
  }
  engine().loadScene("Menu");
  shell.step();
  EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "back on the menu";
}

// An opaque panel saves drawing the world it hides, but never a sprite that shows beside it
// or in its rounded corner.
TEST(OpaquePanel, SpritesThatShowBesideItOrInItsCornerAreStillDrawn) {
  struct Case {
    const char* where;
    float dx, dy;  // the disc's centre from the panel's top-left corner, in disc radii
    float sx, sy;  // a point of the disc outside the panel's shape, from the disc's centre
  } cases[] = {{"over the left edge", -0.5f, 3, -0.6f, -0.3f}, {"in the rounded corner", 1.2f, 1.2f, -0.5f, -0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    resetProgramState();
    static Case current;
    current = c;
    engine().registerScene("Cover", [](Scene& s) {
      GameObject* d = s.add("disc");
      d->setPosition({0, 0, 5});
      auto* r = d->add<SpriteRenderer>();
      r->setSprite("disc");
      r->size = {1, 1};
      r->setColor(Color{1, 0, 0, 1});
      const Vec2 at = s.camera.worldToCanvas({0, 0});
      const float radius = s.camera.worldToCanvas({0.5f, 0}).x - at.x;
      GameObject* panel = s.add("Panel", true);
      panel->size = {500, 500};
      panel->setPosition({at.x - current.dx * radius + 250, at.y - current.dy * radius + 250, 0});
      auto* img = panel->add<Image>();
      img->setColor(Color{0, 0, 1, 1});
      img->cornerRadius = 3 * radius;
    });
    desktop::DesktopBackend shell;
    ASSERT_TRUE(shell.openOffscreen(1080, 1920));
    shell.boot("Cover");
    shell.step();
    const Vec2 at = engine().scene()->camera.worldToCanvas({0, 0});
    const float radius = engine().scene()->camera.worldToCanvas({0.5f, 0}).x - at.x;
    const Color32 seen = shell.pixelAtCanvas({at.x + c.sx * radius, at.y + c.sy * radius});
    EXPECT_GT(seen.r, 180);
    EXPECT_LT(seen.b, 60);
    const Color32 inside = shell.pixelAtCanvas({at.x - c.dx * radius + 250, at.y - c.dy * radius + 250});
    EXPECT_GT(inside.b, 180);
  }
}

}  // namespace
}  // namespace wc
