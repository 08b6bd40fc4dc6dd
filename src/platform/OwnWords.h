#pragma once
// The texts the backends show of their own, outside any scene: the desktop's house adverts,
// and the page's banner, advert, closing screen and update prompt. They pass through the same
// lookup as the game's texts (TextLookup.h); the check that every text is translated reads
// them here.
namespace wc::ownwords {

// The desktop's house adverts.
inline constexpr const char* kBanner = "pass the phone, trust no one";
inline constexpr const char* kAdvertKind = "HOUSE ADVERT";
inline constexpr const char* kAdvert =
    "Every cup looks the same.\nOnly you know which are yours.\nChallenge a bluff \xE2\x80\x94 or bluff back.";
inline constexpr const char* kAdvertClose = "Close it with \xC3\x97 to play on";

// The page's, in the order page.js keeps them.
inline constexpr const char* kPage[] = {"Pass the phone. Trust nobody.",
                                        "Two to four players, one screen,",
                                        "and nobody knows whose cup is whose.",
                                        "Invite friends to the table!",
                                        "Close",
                                        "Thanks for playing!",
                                        "You can close this tab now.",
                                        "Back to the game",
                                        "A new version is ready",
                                        "Tap to reload"};

inline constexpr const char* kAll[] = {kBanner,  kAdvertKind, kAdvert,  kAdvertClose, kPage[0], kPage[1], kPage[2],
                                       kPage[3], kPage[4],    kPage[5], kPage[6],     kPage[7], kPage[8], kPage[9]};

}  // namespace wc::ownwords
