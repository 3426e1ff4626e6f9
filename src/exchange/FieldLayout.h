#pragma once

#include "exchange/ExchangeRead.h"

#include <string>

// A layout file's bytes as a layout to convert: refused whole, like tarvex-plan
// refuses it, when it ends inside a bunker record.
ExchangeRead readFieldLayout(const std::string& bytes);
