#pragma once

#include <QDialog>

// Frameless, draggable help box around a widget built by the calling page.
class NeedHelpDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NeedHelpDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~NeedHelpDialog() override;

    // The dialog takes the widget over and deletes it with itself; nullptr is ignored.
    void setHelpWidget(QWidget* widget);

private:
    struct aInternals;
    aInternals* d;
};
