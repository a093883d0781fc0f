#pragma once

#include "gui/preview/SubBrowser.h"

namespace plimo {

// Stands in for the Chromium browser where Qt WebEngine cannot run: it says so, and its
// operations succeed without effect.
class NoticeBrowser : public SubBrowser {
    Q_OBJECT
public:
    // reason: why the engine cannot run, when that is known.
    explicit NoticeBrowser(QWidget* parent = nullptr, const QString& reason = {});

    void open(const QString&) override {}
    bool setStyle(const std::string&) override { return true; }
    bool setBody(const std::string&) override { return true; }
};

} // namespace plimo
