/*
 * Builds the challenge panel's objects from one set of design coordinates, for the live match and
 * for still pictures alike. Each position and length passes through the Placement, and children
 * are given canvas points of their own rather than offsets from their parent. Whether calls is
 * null decides between working buttons and inert pictures. The returned pointers let the caller
 * colour the swatches, attach behaviour and choose which texts and frames to show.
 */
#include "scenes/ChallengePanelArt.h"

#include <string>

#include "platform/Decimal.h"
#include "scenes/SceneKit.h"

namespace wc::art {

// With the default Placement the numbers stand as written; at scale 0.5 with the middle on (300,
// 400), x 300 lands on 300 + (300 - 540) * 0.5 = 180. calls is read only during this call, so it
// may be a local of the caller.
PanelObjects addChallengePanelObjects(Scene& s, const Placement& p, const PanelCalls* calls) {
  using namespace kit;
  const Color kTransparent{1, 1, 1, 0};
  PanelObjects o{};
  auto label = [&](GameObject* parent, const char* name, const char* content, float x, float y, float w, float h,
                   float font, const Color& colour, bool bold = false) {
    GameObject* made = text(parent, s, name, content, p.x(x), p.y(y), p.len(w), p.len(h), p.len(font), colour, bold);
    // A picture of the panel (the rules page's) shows it shrunk, texts and all.
    if (!calls) {
      made->size = {p.len(w), p.len(h)};
      made->get<Text>()->fontSize = p.len(font);
      made->get<Text>()->box = made->size;
    }
    return made;
  };
  // Returns the outer frame; callers reach the swatch through child() with the same name they
  // passed in, so the two strings must match. The swatch is 26 smaller, which leaves a border of
  // 13 on each side: 170 gives 144.
  auto frame = [&](GameObject* parent, const char* frameName, const char* swatchName, float x, float y, float size) {
    GameObject* f =
        image(parent, s, frameName, p.x(x), p.y(y), p.len(size), p.len(size), kFrame, "", p.len(size * 0.18f));
    GameObject* sw = image(f, s, swatchName, p.x(x), p.y(y), p.len(size - 26), p.len(size - 26), kit::kWhite, "",
                           p.len((size - 26) * 0.15f));
    // The player's shape on the swatch, hidden until somebody says whose colour it shows.
    GameObject* shape = image(sw, s, (std::string(swatchName) + " shape").c_str(), p.x(x), p.y(y), p.len(size * 0.4f),
                              p.len(size * 0.4f), kit::kWhite);
    shape->get<Image>()->setEnabled(false);
    return f;
  };
  auto pressable = [&](GameObject* parent, const char* name, const char* caption, float x, float y, const Color& fill,
                       std::function<void()> call) {
    if (!calls) {  // the picture's buttons shrink with it, captions too
      GameObject* pic =
          buttonPicture(parent, s, name, caption, p.x(x), p.y(y), p.len(380), p.len(130), fill, p.len(54));
      // Only the caption's height and font are set again; its width stays as buttonPicture made
      // it.
      if (GameObject* c = pic->child("Text")) {
        c->size.y = p.len(130);
        c->get<Text>()->fontSize = p.len(54);
        c->get<Text>()->box.y = p.len(130);
      }
      return pic;
    }
    return button(parent, s, name, caption, p.x(x), p.y(y), p.len(380), p.len(130), std::move(call), fill, p.len(54));
  };

  // A little wider than the board (1015 pixels) so that none of its frame shows beside it.
  o.bg = image(nullptr, s, "Challenge bg", p.x(540), p.y(1010), p.len(1030), p.len(1060), kPanel, "", p.len(44));
  label(o.bg, "Text title", "Challenge", 540, 545, 900, 90, 66, kInk, true);

  o.moverSwatch = frame(o.bg, "white D", "color D", 300, 680, 170)->child("color D");
  // The roles' words have room to the panel's middle, for the languages that need it.
  label(o.bg, "Text moved", "Moved it", 300, 800, 360, 60, 40, kDim);
  label(o.bg, "Text versus", "vs", 540, 680, 280, 80, 56, kDim, true);
  o.challengerSwatch = frame(o.bg, "white A", "color A", 780, 680, 170)->child("color A");
  label(o.bg, "Text challenger", "Challenges", 780, 800, 360, 60, 40, kDim);

  const char* optFrames[3] = {"white 1", "white 2", "white 3"};
  const char* optSwatches[3] = {"color option 1", "color option 2", "color option 3"};
  const char* optButtons[3] = {"Button option 1", "Button option 2", "Button option 3"};
  // Centres 290 apart leave 40 between neighbouring rings of 250.
  const float optX[3] = {250, 540, 830};
  for (int i = 0; i < 3; ++i) {
    o.optionFrame[i] = frame(o.bg, optFrames[i], optSwatches[i], optX[i], 1040, 210);
    // Same size as the frame, and its corner radius of 38 matches the frame's 210 * 0.18 = 37.8,
    // so the cover hides it edge to edge.
    o.unavailable[i] = image(o.optionFrame[i], s, ("Unavailable " + decimal(i + 1)).c_str(), p.x(optX[i]), p.y(1040),
                             p.len(210), p.len(210), Color{0.16f, 0.17f, 0.22f, 0.78f}, "unavailable", p.len(38));
    o.unavailable[i]->setActive(false);
    o.optionButton[i] = image(o.optionFrame[i], s, optButtons[i], p.x(optX[i]), p.y(1040), p.len(250), p.len(250),
                              kTransparent, "pick_ring");
    // The lambda holds its own copy of pick and of i, so it outlives calls and the loop; index 0
    // reports option 1.
    if (calls) o.optionButton[i]->add<Button>()->onClick = [pick = calls->pick, i] { pick(i + 1); };
    o.optionSwatch[i] = o.optionFrame[i]->child(optSwatches[i]);
  }
  // Clear of the options' rings (250 high at 1040) under it.
  o.pickText = label(o.optionFrame[1], "Text pick", "Who challenges? Tap your colour", 540, 866, 900, 60, 44, kInk);

  o.ownerFrame = frame(o.bg, "white 4", "color 4", 540, 1070, 300);
  o.ownerSwatch = o.ownerFrame->child("color 4");
  // These three texts share one place, and the owner's frame overlaps the middle option; nothing
  // here hides them, so the caller must show one stage at a time.
  o.ownerText = label(o.bg, "Text is", "The cup belongs to", 540, 890, 900, 80, 54, kInk, true);
  o.loserText = label(o.bg, "Text lost", "This player loses the challenge", 540, 890, 900, 80, 50, kInk, true);
  o.cancelledText = label(o.bg, "Text canel", "Challenge called off", 540, 890, 900, 80, 50, kInk, true);
  // The null function is never used: without calls, pressable returns a picture first.
  o.cancelButton = pressable(o.bg, "Button canel", "Cancel", 320, 1380, kGrey, calls ? calls->cancel : nullptr);
  o.confirmButton =
      pressable(o.bg, "Button challenge2", "Challenge!", 760, 1380, kRed, calls ? calls->confirm : nullptr);
  return o;
}

}  // namespace wc::art
