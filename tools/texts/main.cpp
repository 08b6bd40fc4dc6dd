// whosecup-texts: every text the game shows, for its translations.
//   whosecup-texts forms SCENARIO...          every text the game looks up, in the form the PO
//                                             catalog holds it (numbers as %d), one a line
//   whosecup-texts measure PX BOLD WRAP TEXT...  each text's size as the desktop draws it
//   whosecup-texts check [--shots DIR] SCENARIO...
//                                             fails on a text with no translation in German,
//                                             French or Spanish, and on a text too long for
//                                             its place (its box, its button, its corner) in
//                                             any language, on every screen in both layouts and
//                                             in every state the scenarios reach; with --shots,
//                                             a picture of every screen in every language
// The texts come from playing every scenario (their checks left out in the other languages),
// from every scene in both layouts, and from every text the match can say.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/BoardRules.h"
#include "core/MatchTexts.h"
#include "core/OnlineSession.h"
#include "lang/Language.h"
#include "lang/Translate.h"
#include "menus/PlayersScreen.h"
#include "platform/Engine.h"
#include "platform/OwnWords.h"
#include "platform/desktop/CanvasFit.h"
#include "platform/desktop/GameData.h"
#include "platform/desktop/Painter.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/headless/Headless.h"
#include "scenario/ScenarioRunner.h"
#include "scenes/Program.h"

namespace {

using namespace wc;

constexpr lang::Language kOthers[] = {lang::Language::German, lang::Language::French, lang::Language::Spanish};

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"' || c == '\\')
      (out += '\\') += c;
    else
      out += c;
  }
  return out + "\"";
}

bool hasLetter(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    return (static_cast<unsigned char>(c) | 0x20) >= 'a' && (static_cast<unsigned char>(c) | 0x20) <= 'z';
  });
}

// Every object of the scene, shown or not, its templates too.
void forEveryObject(const std::function<void(GameObject&)>& fn) {
  const Scene* s = engine().scene();
  if (!s) return;
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    fn(o);
    for (auto& c : o.children()) visit(*c);
  };
  for (auto& r : s->roots()) visit(*r);
}

// Each scene in both layouts, the players screen in each layout of the match: `look` at each.
void everyScreen(const std::vector<std::string>& languages, const std::function<void(const std::string&)>& look) {
  for (const std::string& name : engine().sceneNames())
    for (int layout = 1; layout <= (name == "Setting 2" ? 3 : 1); ++layout)
      for (const bool wide : {false, true}) {
        resetProgramState();
        registerScenes(engine());
        matchOptions().layout = static_cast<MatchLayout>(layout);
        matchOptions().cups = CupCount::Three;
        headless::Driver d;
        d.system.userLanguages = languages;
        d.random.strict = false;
        engine().setWindowShape(wide ? 960.0f : 540.0f, wide ? 540.0f : 960.0f);
        d.boot(name);
        d.frame();
        look(name + (name == "Setting 2" ? " layout " + std::to_string(layout) : "") + (wide ? " landscape" : ""));
        engine().setWindowShape(540, 960);
      }
}

// Every text the match can say, for every layout and seat, through the lookup.
void everyMatchText() {
  for (int layout = 1; layout <= 3; ++layout) {
    MatchOptions o;
    o.layout = static_cast<MatchLayout>(layout);
    o.cups = CupCount::Three;
    for (int seat = 1; seat <= kSeats; ++seat)
      for (const std::string& t : {texts::turnText(o, seat), texts::lostTurnText(o, seat), texts::winnerText(o, seat),
                                   texts::loserText(o, seat)})
        wordsFor(t);
    Match m;
    texts::movedText(o, 1, {{2, 1}, {2, 2}});
    texts::movedText(o, 1, {{2, 1}, {2, 3}, {2, 5}});
    texts::lockedText(o, 1, {2, 0});
    texts::revealedText(o, 1, {2, 7});
    texts::challengedText(o, 1, 3);
    texts::challengedText(o, 1, 0);
    texts::ownerText(o, 1);
    texts::selectedText(Selection{{2, 1}, {}, {}});
    texts::selectedText(Selection{{2, 1}, {{2, 2}}, {}});
    m.board[0][0] = cellcode::kCorner;
    m.board[2][0] = cellcode::kLocked;
    m.board[3][0] = cellcode::kRevealed + 3;
    m.board[4][0] = 1;
    for (int x = 0; x < 6; ++x) texts::cellText(m, o, {x, 0});
    m.selection = Selection{{4, 0}, {{4, 1}}, {}};
    texts::cellText(m, o, {4, 0});
    texts::cellText(m, o, {4, 1});
  }
  wordsFor(texts::kNoWinner);
  {
    // Each summary's title.
    Match ended;
    ended.noWinner = true;
    for (NoWinnerReason why : {NoWinnerReason::RepeatedPosition, NoWinnerReason::RoundWithoutMove}) {
      ended.noWinnerReason = why;
      wordsFor(texts::summaryTitle({}, ended));
    }
  }
  for (const char* t : texts::kCountdown) wordsFor(t);
  for (const char* t : hint::kAll) wordsFor(t);
  for (const char* t : ownwords::kAll) wordsFor(t);
  for (const char* t : onlinewords::kAll) wordsFor(t);
  for (const char* t : playerminds::kLabels) wordsFor(t);
  lang::format(onlinewords::kWaitingFor, {"2 3"});
}

// Every text the game looks up, as the catalog holds it.
std::vector<std::string> collectForms(const std::vector<std::string>& scenarios) {
  lang::noteTexts(true);
  std::set<std::string> forms;
  auto take = [&] {
    for (std::string& f : lang::takeNoted()) forms.insert(std::move(f));
  };
  for (const std::string& file : scenarios) {
    const scenario::FileResult r = scenario::runFile(file);
    if (!r.passed) std::fprintf(stderr, "whosecup-texts: %s\n", r.message.c_str());
    take();
  }
  everyScreen({}, [&](const std::string&) {
    forEveryObject([](GameObject& o) {
      if (!o.label.empty()) wordsFor(o.label);
    });
    take();
  });
  everyMatchText();
  // Each language's own name: the same in every language.
  for (int n = 1; n <= lang::kLanguages; ++n) wordsFor(lang::nativeName(*lang::fromNumber(n)));
  take();
  lang::noteTexts(false);
  return {forms.begin(), forms.end()};
}

// ---------------------------------------------------------------- how large a text is drawn

class Measure {
 public:
  explicit Measure(const desktop::FontFiles& f) : files_(f) {}
  ~Measure() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  }
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;

  // The text as the desktop draws it: `px` pixels per em, wrapped at `wrap` (0: only at '\n').
  SDL_Point size(const std::string& text, int px, bool bold, int wrap) {
    TTF_Font* f = font(px, bold);
    if (!f || text.empty()) return {0, 0};
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{0, 0, 0, 255},
                                                    static_cast<Uint32>(wrap > 0 ? wrap : 0));
    if (!s) return {0, 0};
    const SDL_Point out{s->w, s->h};
    SDL_FreeSurface(s);
    return out;
  }
  // The widest line of the text, not wrapped.
  int lineWidth(const std::string& text, int px, bool bold) {
    TTF_Font* f = font(px, bold);
    int widest = 0;
    std::size_t from = 0;
    for (;;) {
      const std::size_t nl = text.find('\n', from);
      const std::string line = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
      int w = 0, h = 0;
      if (f && !line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
      if (nl == std::string::npos) break;
      from = nl + 1;
    }
    return widest;
  }

 private:
  TTF_Font* font(int px, bool bold) {
    const int key = px * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold && !files_.bold.empty() ? files_.bold : files_.regular).c_str(), px);
    fonts_[key] = f;
    return f;
  }
  desktop::FontFiles files_;
  std::map<int, TTF_Font*> fonts_;
};

// Whether each text of the scene fits its place, as drawn at the design's own size: a text in
// a box within the box (its longest word too); a button's caption on one line within the
// button; a corner's label within its cell.
class FitCheck {
 public:
  explicit FitCheck(Measure& m) : measure_(m) {}

  // At the design's own size and at the window's first (540 x 960, half of it): small sizes
  // round differently, and a text that just fits at one may wrap at the other.
  void look(const std::string& where) {
    for (const float scale : {1.0f, 0.5f}) lookAt(where, scale);
  }

  void lookAt(const std::string& where, float k) {
    const Scene* scene = engine().scene();
    if (!scene) return;
    // Every button that can be shown stands wholly on the canvas.
    const Vec2 canvas = engine().canvas();
    forEveryObject([&](GameObject& o) {
      if (!o.ui() || !o.get<Button>() || o.inIllustration() || o.size.x >= canvas.x) return;
      const Vec3 p = o.position();
      if (p.x - o.size.x / 2 < -0.5f || p.x + o.size.x / 2 > canvas.x + 0.5f || p.y - o.size.y / 2 < -0.5f ||
          p.y + o.size.y / 2 > canvas.y + 0.5f)
        fault(where, o, "a button off the canvas: " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    });
    const float ppu = scene->camera.pixelsPerUnit;
    auto px = [k](float size) { return std::max(1, static_cast<int>(std::lround(size * k))); };
    auto dims = [](float w, float h) { return std::to_string(int(w)) + "x" + std::to_string(int(h)); };
    forEveryObject([&](GameObject& o) {
      const Text* t = o.get<Text>();
      if (!t || t->text().empty() || !hasLetter(t->text())) return;
      // A button's caption: its own text, or its child "Text" (as the scene kit makes them), on a
      // button or on a picture of one.
      const GameObject* parent = o.parent();
      const bool pictured = parent && parent->name().rfind("Button ", 0) == 0;
      const GameObject* button =
          o.get<Button>() ? &o
                          : (o.name() == "Text" && parent && (parent->get<Button>() || pictured) ? parent : nullptr);
      if (o.ui()) {
        const int size = px(t->fontSize);
        if (button && button->ui()) {
          // On its own lines, as drawn: wrapped where the caption's box would wrap it, it must
          // take no more lines than it has, and stay inside its box (the scene kit's margin
          // inside the button) and the button.
          const int w = measure_.lineWidth(t->text(), size, t->bold);
          const SDL_Point all = measure_.size(t->text(), size, t->bold, 0);
          const SDL_Point drawn = t->box.x > 0 ? measure_.size(t->text(), size, t->bold, px(t->box.x)) : all;
          const float room = (t->box.x > 0 ? std::min(t->box.x, button->size.x) : button->size.x) * k;
          if (w > room + 1 || drawn.y > all.y || all.y > button->size.y * k + 1)
            fault(where, o,
                  "caption " + dims(w, drawn.y) + " in a button of " + dims(button->size.x * k, button->size.y * k));
          return;
        }
        if (t->box.x <= 0) return;
        const int wrap = px(t->box.x);
        const SDL_Point s = measure_.size(t->text(), size, t->bold, wrap);
        // As tall as its box, or as the English the screen was laid out for if that is taller.
        const int english = t->written() == t->text() ? s.y : measure_.size(t->written(), size, t->bold, wrap).y;
        const int box = static_cast<int>(t->box.y * k) + 2;
        if (s.x > wrap + 1 || (t->box.y > 0 && s.y > std::max(box, english)))
          fault(where, o,
                dims(s.x, s.y) + " in a box of " + dims(t->box.x * k, t->box.y * k) +
                    (english > box ? " (English " + std::to_string(english) + ")" : ""));
      } else if (!o.inIllustration()) {
        // A world label (a corner's Start or Finish) stays within its cell, corner to corner.
        const int w = measure_.lineWidth(t->text(), px(t->fontSize * ppu), t->bold);
        const float room = 0.95f * 0.675f * 1.4142f * ppu * k;
        if (w > room) fault(where, o, std::to_string(w) + " wide in a cell of " + std::to_string(int(room)));
      }
    });
  }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  void fault(const std::string& where, const GameObject& o, const std::string& what) {
    const Text* t = o.get<Text>();
    const std::string line = std::string(lang::tag(lang::current())) + ": " + where + ": \"" + o.name() + "\" " +
                             (t ? quoted(t->text()) + ": " : std::string()) + what;
    if (seen_.insert(line).second) faults_.push_back(line);
  }
  Measure& measure_;
  std::set<std::string> seen_;
  std::vector<std::string> faults_;
};

// ---------------------------------------------------------------- pictures

// A software renderer into a surface of its own, drawing whatever scene the engine shows.
class Pictures {
 public:
  Pictures(int w, int h, const desktop::GameData& data)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
    if (renderer_) {
      painter_ = std::make_unique<desktop::Painter>(renderer_, data);
      scene_ = std::make_unique<desktop::SceneRenderer>(*painter_);
    }
  }
  ~Pictures() {
    scene_.reset();
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;

  bool shoot(const std::string& path) {
    if (!painter_) return false;
    painter_->clearCaches();
    painter_->setFit(desktop::CanvasFit::fit(surface_->w, surface_->h, engine().view()));
    painter_->beginDraw();
    const Scene* s = engine().scene();
    const SDL_Color bg = desktop::toSdl(s ? s->camera.background : Color{0, 0, 0, 1});
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    scene_->draw();
    SDL_RenderPresent(renderer_);
    painter_->endDraw();
    return IMG_SavePNG(surface_, path.c_str()) == 0;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<desktop::Painter> painter_;
  std::unique_ptr<desktop::SceneRenderer> scene_;
};

// States worth a picture that no scene shows at its start: scenario text, then the picture.
struct Moment {
  const char* name;
  const char* steps;
};
constexpr Moment kMoments[] = {
    {"menu-first-start", "start\nwait 3\n"},
    {"menu-offer", "set pref track 1\nload \"Menu\"\n"},
    {"menu", "set pref track 1\nset pref tutorial 1\nload \"Menu\"\n"},
    {"match-countdown", "set cups 1\nset layout 1\nload \"Game\"\nwait 1\ntouch 2 0\ntouch 2 1\nwait 1\n"},
    {"match-panel",
     "set cups 1\nset layout 3\nset color 1 200 40 40 255\nset color 2 40 160 60 255\nset color 3 40 90 220 255\n"
     "set color 4 230 180 30 255\nload \"Game\"\nwait 1\ntouch 2 0\ntouch 2 1\npress \"Button challenge\"\n"},
    {"match-verdict",
     "set cups 1\nset layout 1\nload \"Game\"\nwait 1\ntouch 2 0\ntouch 2 1\npress \"Button challenge\"\n"
     "press \"Button option 2\"\npress \"Button challenge2\"\nwait 8.1\n"},
    {"match-lost-turn",
     "set cups 1\nset layout 1\nload \"Game\"\nwait 1\ntouch 2 0\ntouch 2 1\npress \"Button challenge\"\n"
     "press \"Button option 2\"\npress \"Button challenge2\"\nwait 8.7\n"},
    {"match-paused", "set cups 1\nset layout 1\nload \"Game\"\nwait 1\nkey p\n"},
    {"match-won",
     "set cups 1\nset layout 1\nload \"Game\"\nwait 1\nplace board\n9 0 7 7 0 0 0 9\n0 0 0 0 3 0 0 0\n"
     "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n9 0 1 1 1 0 0 9\n"
     "end\ntouch 4 6\ntouch 4 7\nwait 2\n"},
    {"tutorial-challenge", "load \"Tutorial\"\nwait 1\ntouch 3 0\ntouch 3 1\nwait 4.8\n"},
    {"tutorial-panel", "load \"Tutorial\"\nwait 1\ntouch 3 0\ntouch 3 1\nwait 4.8\npress \"Button challenge\"\n"},
    {"tutorial-ready",
     "load \"Tutorial\"\nwait 1\ntouch 3 0\ntouch 3 1\nwait 4.8\npress \"Button challenge\"\n"
     "press \"Button option 2\"\npress \"Button challenge2\"\nwait 9.45\ntouch 3 1\ntouch 3 2\nwait 8.8\n"
     "touch 3 2\ntouch 3 3\nwait 8.8\ntouch 2 0\ntouch 2 1\nwait 8.8\ntouch 4 0\ntouch 5 1\nwait 8.8\n"
     "touch 3 3\ntouch 5 7\nwait 5.6\ntouch 5 6\ntouch 4 7\nwait 1.6\n"},
};

int usage() {
  std::fputs(
      "usage: whosecup-texts forms SCENARIO...\n       whosecup-texts check [--shots DIR] SCENARIO...\n"
      "       whosecup-texts measure PX BOLD WRAP TEXT...\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  std::string shots;
  std::vector<std::string> scenarios;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc)
      shots = argv[++i];
    else
      scenarios.push_back(argv[i]);
  }
  if (command == "measure" && argc >= 6) {
    // whosecup-texts measure PX BOLD WRAP TEXT...: each text's size as drawn, for a translator.
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    {
      Measure m(desktop::findFonts());
      for (int i = 5; i < argc; ++i) {
        const SDL_Point p = m.size(argv[i], std::atoi(argv[2]), std::atoi(argv[3]) != 0, std::atoi(argv[4]));
        std::printf("%dx%d (widest line %d) %s\n", p.x, p.y,
                    m.lineWidth(argv[i], std::atoi(argv[2]), std::atoi(argv[3]) != 0), argv[i]);
      }
    }
    TTF_Quit();
    SDL_Quit();
    return 0;
  }
  if ((command != "forms" && command != "check") || scenarios.empty()) return usage();

  const std::vector<std::string> forms = collectForms(scenarios);
  if (command == "forms") {
    for (const std::string& f : forms) std::printf("%s\n", quoted(f).c_str());
    return 0;
  }

  int faults = 0;
  for (const lang::Language l : kOthers)
    for (const std::string& f : forms)
      if (!lang::translatedIn(l, f)) {
        std::printf("%s: no translation: %s\n", lang::tag(l), quoted(f).c_str());
        ++faults;
      }

  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "whosecup-texts: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  std::string why;
  const std::optional<desktop::GameData> data = desktop::findGameData(why);
  if (!data) {
    std::fprintf(stderr, "whosecup-texts: %s\n", why.c_str());
    return 1;
  }
  int checked = 0;
  {
    Measure measure(data->fonts);
    Pictures portrait(540, 960, *data), landscape(960, 540, *data);
    for (const lang::Language l : {lang::Language::English, kOthers[0], kOthers[1], kOthers[2]}) {
      const std::vector<std::string> languages{lang::tag(l)};
      FitCheck fit(measure);
      scenario::RunOptions run;
      run.languages = languages;
      run.skipChecks = l != lang::Language::English;
      for (const std::string& file : scenarios) {
        run.afterStatement = [&] { fit.look(file); };
        const scenario::FileResult r = scenario::runFile(file, run);
        if (!r.passed) {
          std::printf("%s: %s\n", lang::tag(l), r.message.c_str());
          ++faults;
        }
        ++checked;
      }
      everyScreen(languages, [&](const std::string& where) {
        fit.look(where);
        if (!shots.empty()) {
          std::string file = where;
          std::replace(file.begin(), file.end(), ' ', '-');
          (engine().layout() == Layout::Landscape ? landscape : portrait)
              .shoot(shots + "/" + lang::tag(l) + "-" + file + ".png");
        }
      });
      for (const Moment& m : kMoments) {
        scenario::RunOptions moment;
        moment.languages = languages;
        moment.afterStatement = [&] { fit.look(m.name); };
        // The picture at the end, in both layouts.
        moment.atEnd = [&] {
          if (shots.empty()) return;
          const std::string stem = shots + "/" + lang::tag(l) + "-" + m.name;
          portrait.shoot(stem + ".png");
          engine().setWindowShape(960, 540);
          engine().runFrame();  // what follows the layout (a frame's placement) has its frame
          fit.look(std::string(m.name) + " landscape");
          landscape.shoot(stem + "-landscape.png");
          engine().setWindowShape(540, 960);
          engine().runFrame();
        };
        const scenario::FileResult r = scenario::runText(m.name, m.steps, moment);
        if (!r.passed) {
          std::printf("%s: %s\n", lang::tag(l), r.message.c_str());
          ++faults;
        }
      }
      for (const std::string& f : fit.faults()) std::printf("%s\n", f.c_str());
      faults += static_cast<int>(fit.faults().size());
    }
  }
  TTF_Quit();
  SDL_Quit();
  std::printf("whosecup-texts: %zu texts, %d scenarios in 4 languages, %d fault(s)\n", forms.size(), checked, faults);
  return faults ? 1 : 0;
}
