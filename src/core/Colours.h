#pragma once
// The game's palette, each colour once: the screens' (through the scene kit) and the match's
// own components'.
#include "platform/Color.h"

namespace wc::colours {

inline const Color kInk{0.96f, 0.95f, 0.92f, 1};  // light text on the dark table
inline const Color kDim{0.70f, 0.72f, 0.78f, 1};
inline const Color kPanel{0.16f, 0.17f, 0.22f, 1};   // opaque: a panel hides what lies under it
inline const Color kButton{0.98f, 0.76f, 0.25f, 1};  // warm yellow buttons
inline const Color kButtonInk{0.12f, 0.10f, 0.08f, 1};
inline const Color kFrame{0.93f, 0.93f, 0.95f, 1};
inline const Color kPageBg{0.10f, 0.11f, 0.14f, 1};  // the table behind every screen
inline const Color kGreen{0.36f, 0.80f, 0.42f, 1};
inline const Color kRed{0.93f, 0.33f, 0.30f, 1};  // challenge buttons
inline const Color kGrey{0.75f, 0.77f, 0.82f, 1};
inline const Color kWhite{1, 1, 1, 1};     // a sprite in its own colours
inline const Color kVeil{0, 0, 0, 0.72f};  // over a screen while a panel asks something
// The light edge round a seat's colour on the board (the turn cross, the corner rings, the
// trace, the side strips), so that every colour stands out from the dark wood and the table.
inline const Color kLightEdge{0.96f, 0.93f, 0.86f, 1};

// Every channel at 255 (drawn clamped): opaque white that no player colour, whose channels
// are 0 to 1, can ever equal. A chosen option's ring, and a swatch that holds nobody yet.
inline const Color kChosen{255, 255, 255, 255};
// The same, see-through: an option not chosen.
inline const Color kNotChosen{255, 255, 255, 0};

}  // namespace wc::colours
