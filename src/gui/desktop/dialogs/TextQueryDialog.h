#pragma once

#include <QDialog>

class QLineEdit;

namespace plimo {

// One line of text asked for under a caption and a prompt.
class TextQueryDialog : public QDialog {
    Q_OBJECT
public:
    TextQueryDialog(QWidget* parent, const QString& caption, const QString& prompt,
                    const QString& initial);

    QString text() const;
    QLineEdit* editor() const { return m_edit; }

private:
    QLineEdit* m_edit = nullptr;
};

} // namespace plimo
