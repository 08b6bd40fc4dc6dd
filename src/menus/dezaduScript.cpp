/*
 * Opens one outside page for each link button. Every handler passes its own address constant from
 * the link settings to the platform, so an address is changed there and not here.
 */
#include "menus/dezaduScript.h"

#include "LinkSettings.h"

namespace wc {

void dezaduScript::tolvane() { engine().system().openURL(links::kTolvane); }
void dezaduScript::merrowind() { engine().system().openURL(links::kMerrowind); }
void dezaduScript::facebook() { engine().system().openURL(links::kFacebook); }
void dezaduScript::instagram() { engine().system().openURL(links::kInstagram); }
void dezaduScript::twitter() { engine().system().openURL(links::kTwitter); }
void dezaduScript::youtube() { engine().system().openURL(links::kYoutube); }
void dezaduScript::site() { engine().system().openURL(links::kSite); }

}  // namespace wc
