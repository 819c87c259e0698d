#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QPushButton;
class Ui_PopupDialog;

// The one message and question box: frameless, application-modal, the left
// button rejects and the right button accepts. Escape never closes it.
class PopupDialog : public QDialog
{
    Q_OBJECT

public:
    enum Extra { NoExtra, LongWorkWarning };

    // A question centred on the main window; true when the right button answers it.
    static bool question(const QString& header, const QString& text, const QString& left, const QString& right,
                         Qt::TextFormat format = Qt::AutoText, Extra extra = NoExtra);
    // A notice centred on the main window, closed by its one (right) button.
    // Given `needHelp`, the "Need Help?" button shows and runs it.
    static void information(const QString& header, const QString& text, const QString& button,
                            Qt::TextFormat format = Qt::AutoText, const std::function<void()>& needHelp = {});

    explicit PopupDialog(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~PopupDialog() override;

    // Shown upper-cased, shrunk to fit the width; red when it is the translated "Error".
    void setHeader(const QString& text);
    // The body; automatic format renders the caller's rich text. Text from
    // outside the program comes escaped or with Qt::PlainText. Long words such
    // as addresses wrap inside the box.
    void setText(const QString& text, Qt::TextFormat format = Qt::AutoText);
    // An empty label hides the button; any other label is shown upper-cased.
    void setLeftButton(const QString& text);
    void setRightButton(const QString& text);
    // Leaving by the left button ("EXIT APPLICATION") quits the program.
    void setCloseApplication();
    // Shows the "Need Help?" button; the caller connects its clicked().
    QPushButton* enableNeedHelp();
    // Shows the notice that download and installation may take many hours.
    void enableWarning();
    // Puts the box's centre on the main window's centre, when the window is shown.
    void centreOnMainWindow();
    // Fills the box and waits for the answer; true for the right button. The
    // first time it is centred; asked again, it stays where the user put it.
    bool ask(const QString& header, const QString& text, const QString& left, const QString& right,
             Qt::TextFormat format = Qt::AutoText);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Ui_PopupDialog* ui;
    QPointer<QWidget> overlayWindow;
    bool asked = false;
};
