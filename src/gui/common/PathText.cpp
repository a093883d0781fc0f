/*
 * Converts paths between bytes and text with QFile's local 8-bit file name encoding.
 */
#include "gui/common/PathText.h"

#include <QFile>

namespace plimo {

QString PathText(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace plimo
