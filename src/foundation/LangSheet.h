#pragma once
// A text sheet packed with the app: the names of the spreadsheet it was made
// from and its rows. Each sheet class names its resource path (`kPath`).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/LangSheetText.h"

template <class Sheet, class Row>
class LangSheet {
 public:
  std::string SheetName;
  std::string WorksheetName;
  std::optional<std::vector<Row>> dataArray;

  // A sheet without rows gets an empty list, so readers need not ask.
  void OnEnable() {
    if (!dataArray) dataArray.emplace();
  }

  // The packed sheet at Sheet::kPath, enabled; nothing when it is missing or unreadable.
  static std::optional<Sheet> Load() {
    std::optional<LangSheetText::Contents> contents = LangSheetText::Load(Sheet::kPath);
    if (!contents) return std::nullopt;
    Sheet sheet;
    sheet.SheetName = std::move(contents->sheetName);
    sheet.WorksheetName = std::move(contents->worksheetName);
    sheet.dataArray.emplace();
    sheet.dataArray->reserve(contents->rows.size());
    for (LangRow& row : contents->rows) {
      Row typed;
      static_cast<LangRow&>(typed) = std::move(row);
      sheet.dataArray->push_back(std::move(typed));
    }
    sheet.OnEnable();
    return sheet;
  }
};
