#pragma once

#include <QDialog>

class QLabel;

namespace plimo {

// The About box: the program's icon, name and version, and the libraries it is built on.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    // Shows the box modally over parent.
    static void showAbout(QWidget* parent);

    // The build's version, the one plimo-cli --version prints.
    static constexpr const char* kVersionLine = "Plimo CSS editor " PLIMO_VERSION;
    static constexpr const char* kCredits = "Built with Qt, QScintilla and HTML Tidy.";
};

} // namespace plimo
