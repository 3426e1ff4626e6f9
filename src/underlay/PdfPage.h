#pragma once

#include "underlay/UnderlayPicture.h"

#include <QByteArray>

// Whether the bytes a file starts with are a PDF's.
bool looksLikePdf(const QByteArray& start);

// One page of a PDF drawn through Poppler, as `readUnderlayPicture` reads it;
// `shownName` is the file as messages name it.
UnderlayPicture readPdfPage(const std::string& path, const std::string& shownName, int page,
                            int largestSide);
