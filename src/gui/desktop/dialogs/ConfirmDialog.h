#pragma once

#include <QDialog>
#include <QIcon>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace plimo {

// The small OK / Cancel question: a tool image beside a text. The OK button has the focus
// when the dialog shows, so Return confirms and Esc leaves everything as it was.
class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmDialog(QWidget* parent, const QString& caption, const QString& text,
                  const QIcon& icon = {});

    QPushButton* okButton() const { return m_ok; }

protected:
    // The column right of the icon, below the text, where derived dialogs add their choices.
    QVBoxLayout* body() const { return m_body; }
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
    QVBoxLayout* m_body = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace plimo
