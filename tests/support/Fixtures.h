#pragma once

#include "core/engine/StringUtils.h"
#include "support/TestPaths.h"

#include <QString>
#include <QTest>
#include <filesystem>
#include <string>

// The bytes of a file of the test fixtures. A fixture that is not there fails the test: read
// as "", it would pass every check that a file was left as it was when that file is missing
// too.
inline std::string Fixture(const std::string& relative) {
    const std::string path = std::string(PLIMO_FIXTURES) + "/" + relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        QTest::qFail(
            qPrintable(QStringLiteral("missing fixture %1").arg(QString::fromStdString(path))),
            __FILE__, __LINE__);
        return {};
    }
    return plimo::ReadFileText(path);
}

// A path or text of bytes as the widgets take it.
inline QString Q(const std::string& bytes) {
    return QString::fromStdString(bytes);
}
