#pragma once

#include <QWidget>

// Removes the chosen map folders one at a time on a worker thread.
class UninstallingPage : public QWidget
{
    Q_OBJECT

public:
    explicit UninstallingPage(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    // Waits for a removal in progress.
    ~UninstallingPage() override;

public slots:
    void uninstallNextMap();
    void onMapUninstallationResult(const QString& result);

private:
    struct aInternals;
    aInternals* d;
};
