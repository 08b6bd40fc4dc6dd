/*
 * Opens outside pages: each button handler passes its own constant from the links namespace to the
 * system, so an address is changed there and not here.
 */
#include "menus/LinksPage.h"

#include "LinkSettings.h"

namespace wc {

void LinksPage::tolvane() { engine().system().openURL(links::kTolvane); }
void LinksPage::merrowind() { engine().system().openURL(links::kMerrowind); }
void LinksPage::facebook() { engine().system().openURL(links::kFacebook); }
void LinksPage::instagram() { engine().system().openURL(links::kInstagram); }
void LinksPage::twitter() { engine().system().openURL(links::kTwitter); }
void LinksPage::youtube() { engine().system().openURL(links::kYoutube); }
void LinksPage::site() { engine().system().openURL(links::kSite); }

}  // namespace wc
