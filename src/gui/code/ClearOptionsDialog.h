#pragma once

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace plimo {

struct CleanOptions;
struct FormatSettings;

// "Clear Options": the clean-up's settings, shown beside the main window without blocking
// it. Every click goes straight into the settings it was made over (the session's clean-up
// options and, for the two case boxes, the writer's format), so nothing is applied later.
class ClearOptionsDialog : public QDialog {
    Q_OBJECT
public:
    ClearOptionsDialog(CleanOptions& clean, FormatSettings& format, QWidget* parent);

    // Every box shows the setting in force (after the settings were read again).
    void showSettings();
    // Shows it centred on its parent, or raises it when it is already up.
    void showCentred();

    // A control by its name (the names the settings are known by, "TypeXML" and so on).
    QCheckBox* box(const QString& name) const;
    QRadioButton* radio(const QString& name) const;

signals:
    // The writer's case rules changed: written texts must be made again.
    void formatChanged();

private:
    CleanOptions& m_clean;
    FormatSettings& m_format;
};

} // namespace plimo
