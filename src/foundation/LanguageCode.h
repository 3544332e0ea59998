#pragma once
// The languages of the XML string table; an entry's child element is named by the code.
#include <string_view>

enum class LanguageCode : int { en = 0, kr = 1, jp = 2, ch = 3, de = 4, fr = 5, ru = 6 };

// "en", "kr", ...; "" for a value outside the list.
std::string_view LanguageCodeName(LanguageCode code);
