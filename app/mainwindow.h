#pragma once

#include <QMainWindow>

// The one frameless window: logo, close button and the page area.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;

public slots:
    void setLogoImage(const QString& lang);
    void setOverlayVisible(bool visible);
    void Initialization();
    void onCurrentPageChanged(QWidget* page);

private:
    struct aInternals;
    aInternals* d;
};
