#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QPlainTextEdit;

namespace plimo {

// How comments are shown: the code font and the comment color of the options.
struct CommentLook {
    QFont codeFont = DefaultCodeFont();
    QColor commentColor = QColor(0, 128, 0);

    static QFont DefaultCodeFont();
};

// A comment typed or changed in a box of its own, with or without its delimiters.
class CommentDialog : public QDialog {
    Q_OBJECT
public:
    CommentDialog(QWidget* parent, const QString& initial, const QString& okCaption,
                  const CommentLook& look = {});

    // The box shows the code font this many points larger.
    static constexpr int FontEnlargement = 3;

    QString text() const;
    QPlainTextEdit* editor() const { return m_edit; }

private:
    void ApplyLook(const CommentLook& look);
    void PlaceCaret();

    QPlainTextEdit* m_edit = nullptr;
};

} // namespace plimo
