// The main menu, with the tracking-consent panel on top until it has been answered, and
// "Continue match" above Play while a match waits in the store.
#include "menus/ConsentPanel.h"
#include "menus/ContinueOffer.h"
#include "menus/FeedbackSwitches.h"
#include "menus/LanguageChoice.h"
#include "menus/QuitButton.h"
#include "menus/TutorialOffer.h"
#include "scenes/LandscapeKit.h"
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

void designMenu(Scene& s, Match& m, MatchOptions& o) {
  using namespace kit;
  s.camera.background = kPageBg;
  Navigation* go = navigation(s);
  auto* quit = s.add("Exit script")->add<QuitButton>();
  auto* consent = s.add("Tracking script")->add<ConsentPanel>();
  backKey(s);
  auto* offer = s.add("Continue script")->add<ContinueOffer>(m, o);

  image(nullptr, s, "Logo", 540, 360, 300, 300, kit::kWhite, "logo");
  text(nullptr, s, "Text title", "Whose Cup?", 540, 600, 1000, 150, 110, kInk, true);
  offer->tagline = text(nullptr, s, "Text tagline", "Move any cup. Trust no one.", 540, 720, 960, 80, 48, kDim);
  // Rows 177 apart: 150 tall and 8 CSS pixels between them on the smallest phone.
  offer->button = button(nullptr, s, "Button continue", "Continue match", 540, 763, 640, 150,
                         std::bind_front(&ContinueOffer::resume, offer), kGreen);
  // At the very first start, the guided first match in the same place.
  auto* firstStart = s.add("Tutorial offer")->add<TutorialOffer>();
  firstStart->button = navButton(s, go, "tutorial", "Learn to play", 540, 763, 640, 150, kGreen);
  firstStart->tagline = offer->tagline;
  firstStart->continueButton = offer->button;

  navButton(s, go, "Setting1", "Play", 540, 940, 640, 150);
  button(nullptr, s, "Button online", "Play online", 540, 1117, 640, 150, std::bind_front(&Navigation::toOnline, go));
  navButton(s, go, "Howto1", "How to play", 540, 1294, 640, 150);
  // Statistics beside Credits, More games beside Quit.
  button(nullptr, s, "Button statistics", "Statistics", 365, 1471, 310, 150,
         std::bind_front(&Navigation::toStatistics, go), kButton, 48);
  navButton(s, go, "Credits", "Credits", 715, 1471, 310, 150);
  navButton(s, go, "Mgame", "More games", 370, 1648, 560, 150);
  button(nullptr, s, "Button quit", "Quit", 835, 1648, 310, 150, std::bind_front(&QuitButton::quit, quit), kGrey);
  button(nullptr, s, "Button privacy", "Privacy", 540, 1825, 330, 150, std::bind_front(&ConsentPanel::open, consent),
         kGrey, 42);
  // Sound and motion, either side of Privacy; their captions say what they are now.
  auto* switches = s.add("Feedback script")->add<FeedbackSwitches>();
  GameObject* sound = button(nullptr, s, "Button sound", "Sound: on", 180, 1825, 330, 150,
                             std::bind_front(&FeedbackSwitches::toggleSound, switches), kGrey, 40);
  GameObject* motion = button(nullptr, s, "Button motion", "Motion: on", 900, 1825, 330, 150,
                              std::bind_front(&FeedbackSwitches::toggleMotion, switches), kGrey, 40);
  switches->soundCaption = sound->child("Text")->get<Text>();
  switches->motionCaption = motion->child("Text")->get<Text>();
  // The language, in the top left corner: each press the next one.
  auto* language = s.add("Language script")->add<LanguageSwitch>();
  language->button = button(nullptr, s, "Button language", "English", 170, 95, 300, 130,
                            std::bind_front(&LanguageSwitch::next, language), kGrey, 42);

  // The panel covers the whole screen, so a touch outside its card reaches no menu button.
  GameObject* panel = image(nullptr, s, "Consent panel", 540, 960, 1080, 1920, kit::kVeil);
  panel->add<Button>();
  panel->fillsView = true;
  image(panel, s, "Consent card", 540, 960, 960, 900, kPanel, "", 44);
  text(panel, s, "Text consent title", "Your privacy", 540, 620, 880, 100, 72, kInk, true);
  text(panel, s, "Text consent",
       "This free game shows adverts. May our advertising partner use data about this device to show you "
       "adverts that suit you? You can change your answer later with the Privacy button on the menu.",
       540, 900, 860, 420, 46, kInk);
  button(panel, s, "Button yes", "Allow", 300, 1260, 400, 150, std::bind_front(&ConsentPanel::allow, consent), kGreen);
  button(panel, s, "Button no", "Don't allow", 780, 1260, 400, 150, std::bind_front(&ConsentPanel::refuse, consent),
         kGrey);
  consent->panel = panel;

  // Landscape: the name on the left, the buttons in a column on the right; the panel over all.
  landscape(s);
  place(named(s, "Logo"), 480, 280);
  place(named(s, "Text title"), 480, 540, 860, 150);
  place(named(s, "Text tagline"), 480, 660, 860, 80);
  place(named(s, "Button continue"), 480, 690);
  place(named(s, "Button tutorial"), 480, 690);
  // Rows 177 apart (150 tall and 8 CSS pixels between them on the smallest phone); Statistics
  // beside Credits, More games beside Quit.
  const char* column[] = {"Button Setting1", "Button online", "Button Howto1"};
  for (int i = 0; i < 3; ++i) place(named(s, column[i]), 1400, 97 + 177 * i);
  place(named(s, "Button statistics"), 1230, 97 + 177 * 3);
  place(named(s, "Button Credits"), 1570, 97 + 177 * 3);
  place(named(s, "Button Mgame"), 1232, 97 + 177 * 4);
  place(named(s, "Button quit"), 1694, 97 + 177 * 4, 310, 150);
  place(named(s, "Button privacy"), 1400, 97 + 177 * 5);
  place(named(s, "Button sound"), 300, 880);  // 8 CSS pixels under Continue match
  place(named(s, "Button motion"), 660, 880);
  place(named(s, "Button language"), 170, 80);
  place(panel, 960, 540, 1920, 1080);
}

}  // namespace wc::scenes
