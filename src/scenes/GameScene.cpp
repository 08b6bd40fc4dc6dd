// The match: the board, the cups and markers as templates, the status text, the
// challenge button and panel, the end-of-match buttons and the four corner labels.
#include "ai/AIscript.h"
#include "challenge/challengescript.h"
#include "core/BoardRules.h"
#include "core/Changingscript.h"
#include "core/Movescript.h"
#include "core/SetBoardscript.h"
#include "core/bluescript.h"
#include "core/greenscript.h"
#include "core/turnscript.h"
#include "menus/screenchangescript.h"
#include "scenes/SceneDesigns.h"
#include "scenes/SceneKit.h"

namespace wc::scenes {

namespace {
constexpr float kHalfCell = 0.3375f;
const Color kTransparent{1, 1, 1, 0};
}  // namespace

void designGame(Scene& s) {
  using namespace kit;
  // The board's cells run from -3.0375 to 2.3625 on both axes; centre it on the canvas.
  s.camera.center = {-kHalfCell, -kHalfCell};
  s.camera.anchor = {540, 1010};
  s.camera.pixelsPerUnit = 178;
  s.camera.background = {0.10f, 0.11f, 0.14f, 1};

  // ---- templates
  GameObject* waitT = s.addTemplate("Wait script");
  waitT->add<Changingscript>();

  GameObject* discT = s.addTemplate("color_center");
  discT->setTag("color");
  discT->add<SpriteRenderer>()->setSprite("disc");
  discT->get<SpriteRenderer>()->size = {0.40f, 0.40f};

  GameObject* blueT = s.addTemplate("blue");
  {
    auto* r = blueT->add<SpriteRenderer>();
    r->setSprite("marker_blue");
    r->size = {0.66f, 0.66f};
    blueT->add<Collider>()->radius = 0.33f;
    blueT->add<bluescript>();
  }
  GameObject* greenT = s.addTemplate("green");
  {
    greenT->setTag("green");
    auto* r = greenT->add<SpriteRenderer>();
    r->setSprite("marker_green");
    r->size = {0.5f, 0.5f};
    greenT->add<Collider>()->radius = 0.33f;
    auto* g = greenT->add<greenscript>();
    g->color_center = discT;
    g->Move_wait = waitT;
  }
  GameObject* cupT = s.addTemplate("white");
  {
    cupT->setTag("unclicked");
    auto* r = cupT->add<SpriteRenderer>();
    r->setSprite("cup");
    r->size = {0.58f, 0.58f};
    cupT->add<Collider>()->radius = 0.33f;
    auto* m = cupT->add<Movescript>();
    m->blue = blueT;
    m->green = greenT;
  }
  // Decorations: a cross through the middle of the board, ticked at every cell edge, and
  // a ring on each corner cell; all take the colour of the seat to move.
  GameObject* linesT = s.addTemplate("lines");
  {
    linesT->setTag("turn");
    auto* r = linesT->add<SpriteRenderer>();
    r->setSprite("tick");
    r->size = {0.675f, 0.675f};
    r->offset = {-kHalfCell, -kHalfCell};
  }
  GameObject* centerT = s.addTemplate("center");
  {
    centerT->setTag("cturn");
    auto* r = centerT->add<SpriteRenderer>();
    r->setSprite("centre");
    r->size = {0.9f, 0.9f};
    r->offset = {-kHalfCell, -kHalfCell};
  }
  GameObject* ringT = s.addTemplate("corner_circle");
  {
    ringT->setTag("corners");
    auto* r = ringT->add<SpriteRenderer>();
    r->setSprite("corner_ring");
    r->size = {0.62f, 0.62f};
    r->offset = {-2 * kHalfCell, -2 * kHalfCell};
  }

  // ---- the components with a role in the match (their start runs in this order)
  GameObject* setBoard = s.add("SetBoard script");
  auto* sb = setBoard->add<SetBoardscript>();
  sb->white = cupT;
  sb->lines = linesT;
  sb->corner_circle = ringT;
  sb->center = centerT;

  GameObject* ai = s.add("AI script");
  auto* aiC = ai->add<AIscript>();
  aiC->color_center = discT;
  aiC->Move_wait = waitT;

  GameObject* nav = s.add("Navigation");
  auto* go = nav->add<screenchangescript>();

  // ---- the board
  sprite(nullptr, s, "Board", "board", {-kHalfCell, -kHalfCell, 20}, {5.70f, 5.70f});

  // ---- corner labels, on the four corner cells
  auto corner = [&](const char* name, int x, int y) {
    Vec3 at = rules::cellToPosition({x, y}, 1);
    return worldText(nullptr, s, name, "", at, 0.17f, kInk)->get<Text>();
  };
  GameObject* turnObj = s.add("Turn script");
  auto* ts = turnObj->add<turnscript>();
  ts->Move_wait = waitT;
  ts->TR = corner("Corner TR", 7, 7);
  ts->TL = corner("Corner TL", 0, 7);
  ts->BR = corner("Corner BR", 7, 0);
  ts->BL = corner("Corner BL", 0, 0);

  // ---- UI
  text(nullptr, s, "Text Status", "", 540, 300, 1000, 300, 92, kInk, true);
  button(nullptr, s, "Button challenge", "Challenge!", 540, 1650, 640, 150, [sb] { sb->move_challenge(); },
         Color{0.93f, 0.33f, 0.30f, 1}, 64);
  button(nullptr, s, "Button play again", "Play again", 290, 1650, 460, 140, [go] { go->Game(); });
  button(nullptr, s, "Button exit", "Menu", 790, 1650, 460, 140, [go] { go->Menu(); });

  // ---- the challenge panel
  GameObject* chObj = s.add("challenge script");
  auto* ch = chObj->add<challengescript>();
  ch->Move_wait = waitT;
  ch->AI = aiC;
  // A little wider than the board (1015 pixels) so that none of its frame shows beside it.
  GameObject* bg = image(nullptr, s, "Challenge bg", 540, 1010, 1030, 1060, kPanel, "", 44);
  text(bg, s, "Text title", "Challenge", 540, 545, 900, 90, 66, kInk, true);

  auto frame = [&](GameObject* parent, const char* frameName, const char* swatchName, float x, float y, float size) {
    GameObject* f = image(parent, s, frameName, x, y, size, size, kFrame, "", size * 0.18f);
    image(f, s, swatchName, x, y, size - 26, size - 26, Color::white(), "", (size - 26) * 0.15f);
    return f;
  };
  ch->Defend = frame(bg, "white D", "color D", 300, 680, 170);
  ch->Defend_C = ch->Defend->child("color D");
  text(bg, s, "Text moved", "Moved it", 300, 800, 300, 60, 40, kDim);
  text(bg, s, "Text versus", "vs", 540, 680, 120, 80, 56, kDim, true);
  ch->Attack = frame(bg, "white A", "color A", 780, 680, 170);
  ch->Attack_C = ch->Attack->child("color A");
  text(bg, s, "Text challenger", "Challenges", 780, 800, 300, 60, 40, kDim);

  const char* optFrames[3] = {"white 1", "white 2", "white 3"};
  const char* optSwatches[3] = {"color option 1", "color option 2", "color option 3"};
  const char* optButtons[3] = {"Button option 1", "Button option 2", "Button option 3"};
  GameObject* opts[3];
  GameObject* optButtonsObj[3];
  const float optX[3] = {250, 540, 830};
  for (int i = 0; i < 3; ++i) {
    opts[i] = frame(bg, optFrames[i], optSwatches[i], optX[i], 1040, 210);
    std::function<void()> pick = i == 0 ? std::function<void()>([ch] { ch->A(); })
                                 : i == 1 ? std::function<void()>([ch] { ch->B(); })
                                          : std::function<void()>([ch] { ch->C(); });
    optButtonsObj[i] = image(opts[i], s, optButtons[i], optX[i], 1040, 250, 250, kTransparent, "select_ring");
    optButtonsObj[i]->add<Button>()->onClick = pick;
  }
  text(opts[1], s, "Text pick", "Who challenges? Tap your colour", 540, 900, 900, 70, 44, kInk);
  ch->Option1 = opts[0];
  ch->Option2 = opts[1];
  ch->Option3 = opts[2];
  ch->Option1_C = opts[0]->child("color option 1");
  ch->Option2_C = opts[1]->child("color option 2");
  ch->Option3_C = opts[2]->child("color option 3");
  ch->Option1_B = optButtonsObj[0];
  ch->Option2_B = optButtonsObj[1];
  ch->Option3_B = optButtonsObj[2];

  ch->Option4 = frame(bg, "white 4", "color 4", 540, 1070, 300);
  ch->Option4_C = ch->Option4->child("color 4");
  ch->Text_is = text(bg, s, "Text is", "The cup belongs to", 540, 890, 900, 80, 54, kInk, true);
  ch->Text_lost = text(bg, s, "Text lost", "This player loses the challenge", 540, 890, 900, 80, 50, kInk, true);
  ch->Text_canel = text(bg, s, "Text canel", "Challenge called off", 540, 890, 900, 80, 50, kInk, true);
  ch->Button_X = button(bg, s, "Button canel", "Cancel", 320, 1380, 380, 130, [ch] { ch->caneled(); },
                        Color{0.75f, 0.77f, 0.82f, 1});
  ch->Button_C = button(bg, s, "Button challenge2", "Challenge!", 760, 1380, 380, 130, [ch] { ch->challenged(); },
                        Color{0.93f, 0.33f, 0.30f, 1});
}

}  // namespace wc::scenes
