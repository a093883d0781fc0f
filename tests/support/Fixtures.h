#pragma once

#include "core/engine/StringUtils.h"

#include <QString>
#include <string>

// The bytes of a file of the test fixtures.
inline std::string Fixture(const std::string& relative) {
    return plimo::ReadFileText(std::string(PLIMO_FIXTURES) + "/" + relative);
}

// A path or text of bytes as the widgets take it.
inline QString Q(const std::string& bytes) {
    return QString::fromStdString(bytes);
}
