#include "popupdialog.h"

#include "core.h"
#include "ui_popupdialog.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QTextDocument>
#include <QVector>

namespace {
// Longer than this, a word is an address, a path or a code, not language.
constexpr int longWord = 30;

// A label wraps only between words, so a long address would run out of the
// box on both sides. Long words get zero-width spaces, places where a line
// may break: after "/", "?" and "&", and at least every longWord characters.
// Rich text keeps its tags and entities whole.
QString withBreakOpportunities(const QString& text, bool rich)
{
    const QChar breakOpportunity(0x200B);
    QString out;
    out.reserve(text.size());
    QVector<int> breaks;
    int wordLength = 0;
    int sinceBreak = 0;
    auto endWord = [&]() {
        if (wordLength > longWord) {
            for (int k = breaks.size() - 1; k >= 0; --k)
                out.insert(breaks.at(k), breakOpportunity);
        }
        breaks.clear();
        wordLength = 0;
        sinceBreak = 0;
    };

    for (int i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (rich && c == QLatin1Char('<')) {
            const int end = text.indexOf(QLatin1Char('>'), i);
            const int last = end < 0 ? text.size() - 1 : end;
            out += text.midRef(i, last - i + 1);
            i = last;
            continue;
        }
        if (c.isSpace()) {
            endWord();
            out += c;
            continue;
        }
        const int entityEnd = rich && c == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i) : -1;
        if (entityEnd > i && entityEnd - i <= 10) {
            const QStringRef entity = text.midRef(i, entityEnd - i + 1);
            out += entity;
            i = entityEnd;
            if (entity != QLatin1String("&amp;"))
                c = QLatin1Char('x');
        } else {
            out += c;
        }
        ++wordLength;
        ++sinceBreak;
        if (c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('&') || sinceBreak >= longWord) {
            breaks.append(out.size());
            sinceBreak = 0;
        }
    }
    endWord();
    return out;
}
}

bool PopupDialog::question(const QString& header, const QString& text, const QString& left, const QString& right,
                           Qt::TextFormat format, Extra extra)
{
    PopupDialog box;
    if (extra == LongWorkWarning)
        box.enableWarning();
    return box.ask(header, text, left, right, format);
}

void PopupDialog::information(const QString& header, const QString& text, const QString& button,
                              Qt::TextFormat format, const std::function<void()>& needHelp)
{
    PopupDialog box;
    if (needHelp)
        connect(box.enableNeedHelp(), &QPushButton::clicked, &box, needHelp);
    box.ask(header, text, QString(), button, format);
}

PopupDialog::PopupDialog(QWidget* parent, Qt::WindowFlags f)
    : QDialog(parent, f), ui(new Ui_PopupDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);

    ui->WarningPixmap->setPixmap(QIcon(QStringLiteral(":/images/attention.svg")).pixmap(QSize(50, 43)));
    ui->NeedHelpButton->hide();
    ui->InfoLabel->hide();
    ui->WarningPixmap->hide();

    connect(ui->LeftPopupButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->RightPopupButton, &QPushButton::clicked, this, &QDialog::accept);

    // The window that counted this box is the one told when it goes, so the
    // count stays balanced even if the main window appears or hides meanwhile.
    overlayWindow = Core::instance()->mainWindow();
    if (overlayWindow)
        QMetaObject::invokeMethod(overlayWindow, "setOverlayVisible", Q_ARG(bool, true));
}

PopupDialog::~PopupDialog()
{
    delete ui;
    if (overlayWindow)
        QMetaObject::invokeMethod(overlayWindow, "setOverlayVisible", Q_ARG(bool, false));
}

void PopupDialog::setHeader(const QString& text)
{
    QLabel* label = ui->PopupHeaderLabel;
    const QString shown = text.toUpper();
    // Headers carry no mark-up, and some are names from the product record.
    label->setTextFormat(Qt::PlainText);
    label->setText(shown);

    // Under the program's style sheet the red comes from the sheet, which
    // reads this property: polishing the label again, as a change of the box's
    // window flags does, puts back the palette it had before the sheet was
    // first applied, so the palette below would be lost.
    const bool error = text == tr("Error");
    label->setProperty("error", error);

    // Measure in the font the style sheet gives the header, not the unstyled one.
    label->ensurePolished();
    const QFont font = label->font();
    const qreal room = width() - 24;
    const int textWidth = QFontMetrics(font).horizontalAdvance(shown);
    if (textWidth > 0 && room / textWidth < 1) {
        // A font given in points has no pixel size of its own.
        const int pixelSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
        label->setStyleSheet(QStringLiteral("font-size: %1px;").arg(qRound(pixelSize * room / textWidth)));
    }

    if (error) {
        QPalette palette;
        palette.setColor(QPalette::All, QPalette::WindowText, QColor(0xDC, 0x26, 0x2D));
        label->setPalette(palette);
    }
}

void PopupDialog::setText(const QString& text, Qt::TextFormat format)
{
    QLabel* label = ui->TextLabel;
    label->setTextFormat(format);
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    label->setText(withBreakOpportunities(text, rich));
}

void PopupDialog::setLeftButton(const QString& text)
{
    if (text.isEmpty()) {
        ui->LeftPopupButton->setText(QString());
        ui->LeftPopupButton->hide();
    } else {
        ui->LeftPopupButton->setText(text.toUpper());
    }
}

void PopupDialog::setRightButton(const QString& text)
{
    if (text.isEmpty())
        ui->RightPopupButton->hide();
    else
        ui->RightPopupButton->setText(text.toUpper());
}

void PopupDialog::setCloseApplication()
{
    setLeftButton(tr("EXIT APPLICATION"));
    setRightButton(QString());
    connect(this, &QDialog::rejected, QCoreApplication::instance(), &QCoreApplication::quit);
}

QPushButton* PopupDialog::enableNeedHelp()
{
    ui->NeedHelpButton->show();
    return ui->NeedHelpButton;
}

void PopupDialog::enableWarning()
{
    ui->WarningPixmap->show();
    ui->InfoLabel->show();
}

void PopupDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PopupDialog::centreOnMainWindow()
{
    if (QWidget* window = Core::instance()->mainWindow())
        move(pos() + window->geometry().center() - geometry().center());
}

bool PopupDialog::ask(const QString& header, const QString& text, const QString& left, const QString& right,
                      Qt::TextFormat format)
{
    setHeader(header);
    setText(text, format);
    setLeftButton(left);
    setRightButton(right);
    if (!asked)
        centreOnMainWindow();
    asked = true;
    return exec() == QDialog::Accepted;
}
