/*
 * Looks the address up in the server table at each press.
 */
#include "ui/ButtonLinkToCSUrl.h"

#include "data/ServerDataTable.h"
#include "platform/SystemBrowser.h"

void ButtonLinkToCSUrl::OnPressButton() { platform::SystemBrowser::OpenURL(ServerDataTable::Instance()->faqCsUrl); }
