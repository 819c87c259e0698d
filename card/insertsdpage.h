#pragma once

#include "drivepoller.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

struct MountedVolume;

// Page 9: lists the removable volumes whose card image belongs to the card
// part in work and hands the chosen one on.
class InsertSDPage : public QWidget
{
    Q_OBJECT

public:
    explicit InsertSDPage(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~InsertSDPage() override;

    static bool driveIsRemovable(const QString& rootPath);
    static bool driveIsUsabeForQuarloUpdate(const QString& rootPath);
    // Whether the first TYP subfile of the image at `path` (UTF-8) carries `fid`.
    // Only reads, and always ends.
    static bool checkFID(const QByteArray& path, int fid);

    // A drive poll is running or waiting to run.
    bool isPolling() const;
    // CONTINUE's question to the chosen card has not been answered yet.
    bool isAskingCard() const;

public slots:
    void onNeedHelpClicked();
    void onContinueClicked();
    void onDrivePollTimerTimeout();

private:
    void onDrivesPolled(const DrivePoller::Result& result);
    void leaveWithoutCardPart();
    // The chosen card as CONTINUE's question found it.
    void takeCard(const QString& root, const MountedVolume& volume, bool readOnly);

    struct aInternals;
    aInternals* d;
};

// The list label of a volume: its root path, with its name in brackets when it has one.
QString assembleDriveModelItem(const MountedVolume& volume);
