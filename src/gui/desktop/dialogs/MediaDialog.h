#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>
#include <string>

class QComboBox;

namespace plimo {

// The icon shown beside a media text, found as an @media item's image is.
using MediaIconSource = std::function<QIcon(const std::string& mediaText)>;

// The media text of an @media block: picked from the media types or typed freely.
class MediaDialog : public QDialog {
    Q_OBJECT
public:
    MediaDialog(QWidget* parent, const QString& initial, const QString& okCaption,
                MediaIconSource icons = {});

    static const QStringList& mediaEntries();

    QString text() const;
    QComboBox* box() const { return m_box; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FirstShow();

    QComboBox* m_box = nullptr;
    MediaIconSource m_icons;
    bool m_shown = false;
};

} // namespace plimo
