#pragma once

#include "plan/SheetParts.h"

#include <QString>

#include <vector>

// A line of a list beside the field: a name in bold ("L3", "H1", or none) and
// its text, wrapped between words.
struct SideListRow {
    QString name;
    QString text;
};

// The list under its title, shrunk until it fits the area, never cut; `none`
// in place of an empty list.
void drawSideList(const SheetContext& sheet, const QRectF& area, const QString& title,
                  const std::vector<SideListRow>& rows, const QString& none);
