/*
 * Passes the label and key on to the shared ServerDataTable.
 */
#include "data/UGuiExtension.h"

#include "data/ServerDataTable.h"

void UGuiExtension::SetLangValue(engine::Text* text, const std::string& key) {
  ServerDataTable::Instance()->SetLangValue(text, key);
}
