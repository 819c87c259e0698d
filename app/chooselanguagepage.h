#pragma once

#include <QWidget>

// Page 0: the language choice, which installs the translations for every later page.
class ChooseLanguagePage : public QWidget
{
    Q_OBJECT

public:
    explicit ChooseLanguagePage(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~ChooseLanguagePage() override;

    // Shows the hovered language's logo in the main window.
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void onLanguageButtonClicked();

private:
    struct aInternals;
    aInternals* d;
};
