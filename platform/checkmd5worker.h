#pragma once

#include <QString>
#include <QThread>

// Compares a file's MD5 with an expected lower-case hex digest on a thread of
// its own and reports once through resultReady(). The creator connects
// finished() to deleteLater(); a page that goes away while the check runs
// hands the worker over with release() instead of destroying a running thread.
class CheckMd5Worker : public QThread
{
    Q_OBJECT

public:
    CheckMd5Worker(QObject* parent, const QString& filePath, const QString& expectedMd5);
    ~CheckMd5Worker() override;

    // Hands the worker to the application and asks the run to end early; the
    // worker then deletes itself through its finished() connection, or goes
    // with the application, which waits for its thread.
    void release();

signals:
    void resultReady(bool _result);

protected:
    void run() override;

private:
    QString filePath;
    QString expectedMd5;
};
