/*
 * Checks that text from outside the program reaches the screen only as literal text, and that
 * addresses from outside open only over http or https. The text comes from service replies, folder
 * names, disk labels and the product record. A local test service, replaced environment hooks and
 * a URL catcher feed that text into the real main window. Each check paints the widget showing the
 * text and watches a probe file to see whether painting read it. It then lays the text out again
 * to confirm it appears as given and that a direction control inside it cannot reverse the
 * program's own text that follows.
 */
#include "core.h"
#include "dialoganswerer.h"
#include "environment.h"
#include "fileopenwatch.h"
#include "mainwindow.h"
#include "popupdialog.h"
#include "productinfo.h"
#include "testsupport.h"
#include "urlcatcher.h"
#include "vendorservice.h"
#include "volumesource.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

namespace {
// Names, addresses and error texts come from the web service; none of them
// may turn into mark-up or load anything.
QString probeFile()
{
    // A real local file, so that mark-up that loads an image would show up as a read of this file.
    return QDir::temp().filePath(QStringLiteral("probe.png"));
}

QString hostile()
{
    // Bold mark-up, an image pointing at the probe file and an entity; shown literally, all three
    // must appear exactly as written.
    return QStringLiteral("<b>Bold</b> <img src=\"file://%1\"> &amp; Co").arg(probeFile());
}

// Names as an archive, a folder, a disk or the record may hold them; none has
// a "/", so each can be a folder's name too.
QList<std::pair<const char*, QString>> hostileNames()
{
    // Slashes become the entity "&#47;" so that the name can also serve as a folder name. Rich
    // text would still decode it back into a working file address.
    const QString probe =
        QString(QStringLiteral("file://") + probeFile()).replace(QLatin1Char('/'), QLatin1String("&#47;"));
    return {
        {"mark-up and a local picture", QStringLiteral("QuarloMaps <b>Bold <img src=\"%1\">").arg(probe)},
        {"entities", QStringLiteral("QuarloMaps &amp; Co &lt;i&gt;")},
        {"a link", QStringLiteral("QuarloMaps <a href=\"https:&#47;&#47;www.example.com\">Click")},
        {"line break", QStringLiteral("QuarloMaps North\nSouth")},
        {"runs of blanks", QStringLiteral("QuarloMaps  Alps\tHuts ")},
        {"right-to-left override", QStringLiteral("QuarloMaps \u202Eexe.spam")},
        {"override after a stray pop", QStringLiteral("QuarloMaps \u2069\u202Eexe.spam")},
    };
}

// Follows the label's own rule: AutoText counts as rich only when Qt::mightBeRichText accepts the
// text.
bool showsRichText(const QLabel* label)
{
    return label->textFormat() == Qt::RichText
           || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// Lays out a text in one line per line break, as a label or a box renders it.
std::unique_ptr<QTextDocument> laidOut(const QString& text, bool rich, const QFont& font)
{
    // Uses the label's font, so line breaks and x positions match what the widget would draw.
    std::unique_ptr<QTextDocument> document(new QTextDocument);
    document->setDefaultFont(font);
    if (rich)
        document->setHtml(text);
    else
        document->setPlainText(text);
    // The result is dropped; size() makes the document lay out its text, so each block has the
    // QTextLayout lines that ownTextReadsOn reads.
    document->size();
    return document;
}

std::unique_ptr<QTextDocument> laidOut(const QLabel* label)
{
    // Rich text is laid out as HTML, so entities and tags are decoded just as the label would
    // decode them.
    return laidOut(label->text(), showsRichText(label), label->font());
}

// What a label puts on the screen, as plain text.
QString shownText(const QLabel* label)
{
    // Boxes put invisible break points into long words.
    const QChar breakPoint(0x200B);
    // Plain labels show their text unchanged, so the text itself is what is on screen.
    if (!showsRichText(label))
        return label->text().remove(breakPoint);
    return laidOut(label)->toPlainText().remove(breakPoint);
}

// Tells whether the program's own text after `name` still reads left to right:
// a direction control inside a name must end with the name.
bool ownTextReadsOn(QTextDocument* document, const QString& name)
{
    // The characters as shown, without break points, and where each stands.
    QString shown;
    // at[i] is the document position of shown[i], so a match in the cleaned text can be mapped
    // back to layout positions.
    QVector<int> at;
    for (int position = 0; position < document->characterCount(); ++position) {
        QChar c = document->characterAt(position);
        if (c == QChar(0x200B))
            continue;
        // Block and line ends are read as separators, so a name holding "\n" such as
        // "North\nSouth" still matches.
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('\n');
        shown += c;
        at.append(position);
    }
    // Returns false when the name is missing, for example when mark-up in it was decoded away.
    const int start = shown.indexOf(name);
    if (start < 0)
        return false;
    // The first two visible characters of the program's own that follow.
    QVector<int> own;
    for (int i = start + name.size(); i < shown.size() && own.size() < 2; ++i) {
        const ushort c = shown.at(i).unicode();
        // Skips blanks and the isolate controls U+2066 to U+2069, which draw nothing and so have
        // no x position to compare.
        if (!shown.at(i).isSpace() && !(c >= 0x2066 && c <= 0x2069))
            own.append(at.at(i));
    }
    // With fewer than two following characters, or with them in different blocks or lines, there
    // is no pair to compare, so the check passes.
    if (own.size() < 2)
        return true;
    const QTextBlock block = document->findBlock(own.at(0));
    if (document->findBlock(own.at(1)) != block)
        return true;
    const QTextLayout* layout = block.layout();
    const int first = own.at(0) - block.position();
    const int second = own.at(1) - block.position();
    const QTextLine line = layout->lineForTextPosition(first);
    if (!line.isValid() || line.lineNumber() != layout->lineForTextPosition(second).lineNumber())
        return true;
    return line.cursorToX(first) < line.cursorToX(second);
}

// Selects which record member fill() writes; recordTextOnPage and recordAddressOpened pass it
// through as row data.
enum class Field { ProductName, PartName, DataName, Changelog, MajorRelease, Instructions };

void fill(ProductInfo* record, Field field, const QString& text)
{
    switch (field) {
    case Field::ProductName: record->productName = text; break;
    // Writes the first card part, which needs the one entry that init() puts into subproductsSD.
    case Field::PartName: record->subproductsSD[0].name = text; break;
    case Field::DataName: record->additionalGpsDataName = text; break;
    case Field::Changelog: record->changelogUrl = QUrl(text); break;
    case Field::MajorRelease: record->majorProductReleaseUrl = QUrl(text); break;
    case Field::Instructions: record->additionalGpsDataInstructions = QUrl(text); break;
    }
}
}

// Registering both enums as metatypes lets QTest::addColumn and QFETCH carry them.
Q_DECLARE_METATYPE(Field)
Q_DECLARE_METATYPE(Core::PageIndexes)

class TestOutsideText : public QObject
{
    Q_OBJECT

private:
    // The local service that the program is pointed at through QUARLOUPDATE_SERVICE_URL in
    // initTestCase; its faults and reply body are set per test.
    VendorService service{VendorService::Sizes::small()};
    QScopedPointer<MainWindow> window;
    // Registered as the handler for file, http, https and ftp, so any address the program opens
    // goes into links.opened.
    UrlCatcher links;
    // Watches the probe file created in initTestCase; touched() reports whether it was read.
    QScopedPointer<FileOpenWatch> probe;

    QWidget* currentPage() const
    {
        // The main window keeps its pages in this stacked widget; the current widget is the page
        // shown.
        return window->findChild<QStackedWidget*>(QStringLiteral("ContainerWidget"))->currentWidget();
    }

    ProductInfo* record() const { return Core::instance()->productInformation(); }

    // Paints the label as the screen would, then tells whether that read the probe file.
    bool readsProbe(QLabel* label)
    {
        // grab() paints the label off screen, which loads any image its rich text refers to.
        label->grab();
        return probe->touched();
    }

    void expectShownLiterally(QLabel* label, const QString& text)
    {
        QVERIFY(label);
        // Three separate checks: nothing was loaded, the text appears as plain characters, and the
        // program's text after it still reads left to right.
        QVERIFY2(!readsProbe(label), "a local file was read");
        QVERIFY2(shownText(label).contains(text), qPrintable(shownText(label)));
        QVERIFY2(ownTextReadsOn(laidOut(label).get(), text), "the text after the name is turned around");
    }

    static void hostileNameRows()
    {
        // One row per entry of hostileNames, shared by the three tests that take a name from the
        // file system.
        QTest::addColumn<QString>("name");
        for (const auto& row : hostileNames())
            QTest::newRow(row.first) << row.second;
    }

private slots:
    void initTestCase()
    {
        QFile file(probeFile());
        // The 64 bytes give the watch an existing file to observe.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, '\0'));
        file.close();
        probe.reset(new FileOpenWatch(probeFile()));
        QVERIFY(probe->isWatching());

        QVERIFY(service.listen());
        // The window is created after this point, so it contacts the local service.
        qputenv("QUARLOUPDATE_SERVICE_URL", service.baseUrl().toString().toUtf8());
        // No mounted volumes, so no real disk of the test machine shows up in a drive list.
        Environment::change([&](Environment& e) { e.volumes = []() { return QList<MountedVolume>(); }; });
        for (const char* scheme : {"file", "http", "https", "ftp"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &links, "open");
        window.reset(new MainWindow);
        window->show();
        // QTRY_VERIFY polls until the window has settled on its first page.
        QTRY_VERIFY(currentPage() && currentPage()->inherits("ChooseLanguagePage"));
    }

    void cleanupTestCase()
    {
        // The window is destroyed before the environment hooks are reset, while the hooks it used
        // still exist.
        window.reset();
        Environment::reset();
        for (const char* scheme : {"file", "http", "https", "ftp"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    void init()
    {
        // Each test starts with no faults and no replaced reply body on the service.
        service.clearRecordBody();
        service.clearFaults();
        auto* info = new ProductInfo;
        // A single card part with the number 7101, matching the Info.xml that
        // uninstallShowsFolderNames writes.
        info->subproductsSD = {{QStringLiteral("North"), QUrl(), QString(), 7101}};
        info->pcFormat = true;
        info->majorProductReleaseAvailable = true;
        Core::instance()->setProductInformation(info);
        Core::instance()->setCurrentSubproduct(0);
        links.opened.clear();
        probe->touched();
    }

    void cleanup()
    {
        resetDialogAnswers();
        // Returns to the page that serviceTextInErrorBox starts from, and clears the hooks a test
        // may have replaced.
        Core::instance()->setPage(Core::HighSpeedConnectionRequiredPageIndex);
        Environment::change([](Environment& e) {
            e.volumes = []() { return QList<MountedVolume>(); };
            e.removable = nullptr;
            e.removeMap = nullptr;
        });
    }

    void uninstallShowsFolderNames_data() { hostileNameRows(); }

    // A map folder has the name the service's archive gave it. Chosen on
    // page 2, it is shown on page 3 while it goes, then on page 4.
    void uninstallShowsFolderNames()
    {
        QFETCH(QString, name);
        const QString folder = Core::mapsInstallLocation() + QLatin1Char('/') + name;
        // The folder name is the hostile name; the Info.xml inside ties it to part 7101 "North",
        // so the program lists it as an installed map.
        QVERIFY(writeFile(folder + QStringLiteral("/Info.xml"), infoXml("7101", "North")));
        // Removes the folder even when a check fails before the program removes it.
        auto removeFolder = qScopeGuard([folder] { QDir(folder).removeRecursively(); });
        Core::instance()->locateInstalledMaps();
        // The removal waits until page 3 has been seen.
        auto seen = std::make_shared<QSemaphore>();
        // Releases the semaphore if the test returns early, so the removal thread is not left
        // waiting.
        auto letGo = qScopeGuard([seen] { seen->release(); });
        Environment::change([seen](Environment& e) {
            e.removeMap = [seen](const QString& path) {
                // Waits at most 10000 ms, so a failed test still ends.
                seen->tryAcquire(1, 10000);
                return QDir(path).removeRecursively();
            };
        });

        Core::instance()->setPage(Core::SelectProductsPageIndex);
        auto* list = currentPage()->findChild<QListView*>(QStringLiteral("MapsListView"));
        const QModelIndexList rows =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        list->grab();
        QVERIFY2(!probe->touched(), "a local file was read");
        list->setCurrentIndex(rows.first());
        // Space checks the selected row before the uninstall button is clicked.
        QTest::keyClick(list, Qt::Key_Space);
        QTest::mouseClick(currentPage()->findChild<QPushButton*>(QStringLiteral("UninstallButton")), Qt::LeftButton);

        QCOMPARE(Core::instance()->currentPageIndex(), Core::UninstallingPageIndex);
        auto* working = currentPage()->findChild<QLabel*>(QStringLiteral("UninstallingMapName"));
        QTRY_VERIFY(!working->text().isEmpty());
        QCOMPARE(working->textFormat(), Qt::PlainText);
        // The working label adds "..." after the name and must stay PlainText, so the name cannot
        // become mark-up.
        QVERIFY(working->text().endsWith(QLatin1String("...")));
        expectShownLiterally(working, name);
        // Lets the removal hook go on, so the program can move to the results page.
        seen->release();

        QTRY_COMPARE(Core::instance()->currentPageIndex(), Core::ProductsUninstalledPageIndex);
        auto* results = currentPage()->findChild<QTextBrowser*>(QStringLiteral("TextBrowser"));
        results->grab();
        QVERIFY2(!probe->touched(), "a local file was read");
        QVERIFY2(results->toPlainText().contains(name), qPrintable(results->toPlainText()));
        QVERIFY2(ownTextReadsOn(results->document(), name), "the text after the name is turned around");
        // Confirms the removal hook actually ran, not only that the pages were shown.
        QVERIFY(!QFileInfo::exists(folder));
    }

    void driveListShowsVolumeNames_data() { hostileNameRows(); }

    // A card's mount folder and label are names from its disk.
    void driveListShowsVolumeNames()
    {
        QFETCH(QString, name);
        QTemporaryDir media;
        // The name is used both as the mount folder and, below, as the volume label.
        const QString root = media.filePath(name);
        QVERIFY(writeFile(root + QStringLiteral("/garmin/gmapsupp.img"), VendorService::cardImage(7101, 8 * 1024)));
        const MountedVolume card = mountedVolume(root, "/dev/sdz1", name);
        Environment::change([card](Environment& e) {
            e.volumes = [card]() { return QList<MountedVolume>{card}; };
            e.removable = [](const QString&) { return true; };
        });

        Core::instance()->setPage(Core::InsertSDPageIndex);
        auto* drives = currentPage()->findChild<QComboBox*>(QStringLiteral("DrivesComboBox"));
        QTRY_COMPARE(drives->count(), 1);
        const QString shown = drives->itemText(0);
        // The root path holds the name once and the label adds it once more, so the item text must
        // hold it exactly twice.
        QVERIFY2(shown.contains(root) && shown.count(name) == 2, qPrintable(shown));
        // The item is laid out as plain text, which is how a combo box draws it.
        QVERIFY2(ownTextReadsOn(laidOut(shown, false, drives->font()).get(), root), "the label is turned around");
        drives->grab();
        QVERIFY2(!probe->touched(), "a local file was read");
    }

    void temporaryFolderInShortage_data() { hostileNameRows(); }

    // The card page names the temporary folder, a folder of the disk, when
    // it has too little room there.
    void temporaryFolderInShortage()
    {
        QFETCH(QString, name);
        const QByteArray usualTemp = qgetenv("TMPDIR");
        QVERIFY(QDir().mkpath(QDir::temp().filePath(name)));
        // On Unix, TMPDIR decides the temporary location, so the program's temporary folder ends
        // with the hostile name; the check below confirms this.
        qputenv("TMPDIR", QFile::encodeName(QDir::temp().filePath(name)));
        const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        // Restores TMPDIR and removes the folder even when a check fails.
        auto restore = qScopeGuard([usualTemp, temp] {
            qputenv("TMPDIR", usualTemp);
            QDir(temp).removeRecursively();
        });
        QVERIFY(temp.endsWith(name));

        VendorService::Fault noDiskHoldsIt;
        noDiskHoldsIt.method = "HEAD";
        // A HEAD reply announcing 2^62 bytes is larger than any disk, so the card page reports too
        // little free space and names the temporary folder.
        noDiskHoldsIt.announcedLength = qint64(1) << 62;
        service.setFault(QLatin1String(VendorService::northImagePath), noDiskHoldsIt);
        record()->subproductsSD[0].mapUrl = service.url(QLatin1String(VendorService::northImagePath));
        auto shortage = answerNextPopup(PopupAnswer::Right, [this, temp](PopupDialog* box) {
            expectShownLiterally(box->findChild<QLabel*>(QStringLiteral("TextLabel")), temp);
        });
        // The next popup is answered Left to end the download after the shortage box.
        auto giveUp = answerNextPopup(PopupAnswer::Left);

        Core::instance()->setPage(Core::DownloadMapSDPageIndex);
        QTRY_VERIFY(giveUp->answered);
        QVERIFY(shortage->answered);
        QVERIFY(shortage->text.startsWith(QLatin1String("Not enough free space")));
    }

    // A download's address comes from the record, its refusal from the service.
    void downloadErrorShownLiterally()
    {
        VendorService::Fault refusal;
        refusal.status = 404;
        // The HTTP reason phrase of the 404 carries the hostile text into the program's error box.
        refusal.reason = hostile().toUtf8();
        service.setFault(QLatin1String(VendorService::gpsDataPath), refusal);
        record()->additionalGpsDataName = QStringLiteral("Huts");
        record()->additionalGpsDataUrl = service.url(QLatin1String(VendorService::gpsDataPath));
        // The download offer comes first and is accepted, so the request reaches the faulty path.
        auto offer = answerNextPopup(PopupAnswer::Right);
        auto error = answerNextPopup(PopupAnswer::Right, [this](PopupDialog* box) {
            expectShownLiterally(box->findChild<QLabel*>(QStringLiteral("TextLabel")), hostile());
        });
        auto giveUp = answerNextPopup(PopupAnswer::Left);

        Core::instance()->setPage(Core::DownloadGPSDataPageIndex);
        QTRY_VERIFY(giveUp->answered);
        QVERIFY(error->answered);
        QCOMPARE(error->header, QStringLiteral("ERROR"));
        QVERIFY2(error->text.contains(record()->additionalGpsDataUrl.toString()), qPrintable(error->text));
    }

    void recordTextOnPage_data()
    {
        QTest::addColumn<Core::PageIndexes>("page");
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("name");
        const QList<std::tuple<const char*, Core::PageIndexes, Field>> places{
            {"card part name, card choice", Core::InsertSDPageIndex, Field::PartName},
            {"product name, computer version", Core::InformNewPCVersionPageIndex, Field::ProductName},
            {"product name, card version", Core::InformNewSDVersionPageIndex, Field::ProductName},
            {"data name, data download", Core::DownloadGPSDataPageIndex, Field::DataName},
            {"data name, data extracted", Core::GPSDataExtractedPageIndex, Field::DataName},
        };
        // The seven hostile names plus the plain mark-up text make eight names for each of the
        // five places, giving 40 rows.
        QList<std::pair<const char*, QString>> names = hostileNames();
        names.prepend({"mark-up", hostile()});
        for (const auto& place : places) {
            for (const auto& name : names) {
                QTest::addRow("%s, %s", std::get<0>(place), name.first)
                    << std::get<1>(place) << std::get<2>(place) << name.second;
            }
        }
    }

    void recordTextOnPage()
    {
        QFETCH(Core::PageIndexes, page);
        QFETCH(Field, field);
        QFETCH(QString, name);
        fill(record(), field, name);
        record()->additionalGpsDataUrl = service.url(QLatin1String(VendorService::gpsDataPath));
        // The data download offers itself first; its header and text carry the name too.
        auto offer = page == Core::DownloadGPSDataPageIndex
                         ? answerNextPopup(PopupAnswer::Left, [this, name](PopupDialog* box) {
                               expectShownLiterally(box->findChild<QLabel*>(QStringLiteral("PopupHeaderLabel")),
                                                    name.toUpper());
                               expectShownLiterally(box->findChild<QLabel*>(QStringLiteral("TextLabel")), name);
                           })
                         : AnsweredDialogPtr();

        Core::instance()->setPage(page);
        QCOMPARE(Core::instance()->currentPageIndex(), page);
        expectShownLiterally(currentPage()->findChild<QLabel*>(QStringLiteral("InfoLabel")), name);
        if (offer)
            QTRY_VERIFY(offer->answered);
    }

    void serviceTextInErrorBox_data()
    {
        QTest::addColumn<bool>("asReason");
        QTest::newRow("\"Error:\" reply body") << false;
        QTest::newRow("reason phrase of an HTTP error") << true;
    }

    void serviceTextInErrorBox()
    {
        QFETCH(bool, asReason);
        // The reason phrase of a 503 on the info request, or a normal reply whose body starts with
        // "Error: ", are the two ways the service text reaches the error box.
        if (asReason) {
            VendorService::Fault fault;
            fault.status = 503;
            fault.reason = hostile().toUtf8();
            service.setFault(QStringLiteral("/api/v2/?action=get_info"), fault);
        } else {
            service.setRecordBody("Error: " + hostile().toUtf8());
        }
        auto box = answerNextPopup(PopupAnswer::Right, [this](PopupDialog* dialog) {
            expectShownLiterally(dialog->findChild<QLabel*>(QStringLiteral("TextLabel")), hostile());
        });

        Core::instance()->setPage(Core::HighSpeedConnectionRequiredPageIndex);
        // Next on the first page makes the program fetch the record, which triggers the reply set
        // above.
        QTest::mouseClick(currentPage()->findChild<QPushButton*>(QStringLiteral("NextButton")), Qt::LeftButton);
        QTRY_VERIFY(box->answered);
        QCOMPARE(box->header, QStringLiteral("ERROR"));
    }

    void recordAddressOpened_data()
    {
        QTest::addColumn<Core::PageIndexes>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");

        const QList<std::tuple<const char*, Core::PageIndexes, const char*, Field>> links{
            {"card updates, what's changed", Core::SDUpdatesAvailablePageIndex, "WhatsChangedButton", Field::Changelog},
            {"computer updates, what's changed", Core::PCUpdatesAvailablePageIndex, "WhatsChangedButton", Field::Changelog},
            {"major release, learn more", Core::MajorReleaseAvailablePageIndex, "LearMoreButton", Field::MajorRelease},
            {"major release, what's changed", Core::MajorReleaseAvailablePageIndex, "WhatsChangedButton", Field::Changelog},
            {"data extracted, how to import", Core::GPSDataExtractedPageIndex, "HowToImportButton", Field::Instructions},
        };
        // Only http and https addresses may be opened. file, ftp and "https:" without a host must
        // all be refused.
        const QList<std::pair<QString, bool>> addresses{
            {QStringLiteral("https://www.example.com/notes"), true},
            {QStringLiteral("http://www.example.com/notes"), true},
            {QStringLiteral("file:///etc/passwd"), false},
            {QStringLiteral("ftp://www.example.com/notes"), false},
            {QStringLiteral("https:notes"), false},
        };
        // Five buttons times five addresses give 25 rows.
        for (const auto& link : links) {
            for (const auto& address : addresses) {
                QTest::addRow("%s, %s", std::get<0>(link), qPrintable(address.first))
                    << std::get<1>(link) << QString::fromLatin1(std::get<2>(link)) << std::get<3>(link)
                    << address.first << address.second;
            }
        }
    }

    void recordAddressOpened()
    {
        QFETCH(Core::PageIndexes, page);
        QFETCH(QString, button);
        QFETCH(Field, field);
        QFETCH(QString, address);
        QFETCH(bool, opened);
        fill(record(), field, address);

        Core::instance()->setPage(page);
        auto* target = currentPage()->findChild<QPushButton*>(button);
        QVERIFY(target);
        // Waits until the page is shown before clicking, so the click reaches the button.
        QTRY_VERIFY(target->isVisible());
        QTest::mouseClick(target, Qt::LeftButton);
        // Compares the whole list, so an address opened twice, or one opened when it should not
        // be, fails too.
        QCOMPARE(links.opened, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>());
    }
};

QUARLO_TEST_MAIN(TestOutsideText)
#include "tst_outsidetext.moc"
