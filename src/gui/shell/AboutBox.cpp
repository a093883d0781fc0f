/*
 * Builds a fixed-size modal About dialog: the application's window icon at 48 pixels beside the
 * version line, set in an enlarged bold font, and the credits, above a single OK button that
 * accepts the dialog.
 */
#include "gui/shell/AboutBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

namespace {
constexpr int kIconSize = 48;
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About"));
    const QIcon icon = QApplication::windowIcon();
    setWindowIcon(icon);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("AboutIcon"));
    // With no application icon the picture label stays empty.
    if (!icon.isNull())
        picture->setPixmap(icon.pixmap(kIconSize, kIconSize));
    picture->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(QString::fromLatin1(kVersionLine), this);
    name->setObjectName(QStringLiteral("AboutVersion"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    name->setFont(bold);
    auto* credits = new QLabel(QString::fromLatin1(kCredits), this);
    credits->setObjectName(QStringLiteral("AboutCredits"));

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(credits);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(picture);
    top->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // SetFixedSize sizes the dialog to its contents and prevents resizing.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutBox::showAbout(QWidget* parent) {
    // The box lives on the stack and is destroyed once exec returns.
    AboutBox box(parent);
    box.exec();
}

} // namespace plimo
