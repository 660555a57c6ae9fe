// The platform whose plug-in is loaded ahead, told from the arguments and
// the environment before any display is tried, and its file.
#include "startup/preload.h"

#include <QFileInfo>
#include <QTest>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

// Every variable the guess and the file read.
constexpr std::array Variables{"QT_QPA_PLATFORM", "DISPLAY",        "WAYLAND_DISPLAY",
                               "WAYLAND_SOCKET",  "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH"};

using Environment = QList<std::pair<QByteArray, QByteArray>>;

} // namespace

// The two steps are tested apart: the arguments and the environment give a platform name, and a
// name gives a plug-in path, empty where nothing is to be loaded ahead. Rows carry their
// environment as pairs, which the test puts into the real process environment before the call.
class tst_Preload : public QObject {
    Q_OBJECT
private slots:
    void init();
    void likelyPlatform_data();
    void likelyPlatform();
    void pluginFile_data();
    void pluginFile();
};

// Each row sets what it names, and nothing else is set.
void tst_Preload::init()
{
    // Qt Test runs init before every data row, so neither the variables of the machine nor those
    // put by the row before reach the next one. A variable missing from the list would leak from
    // row to row.
    for (const char *name : Variables)
        qunsetenv(name);
}

void tst_Preload::likelyPlatform_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QString>("platform");
    const QStringList none;
    QTest::newRow("an X display") << none << Environment{{"DISPLAY", ":0"}} << "xcb";
    QTest::newRow("X beside Wayland: X first")
        << none << Environment{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}} << "xcb";
    QTest::newRow("Wayland alone")
        << none << Environment{{"WAYLAND_DISPLAY", "wayland-0"}} << "wayland";
    QTest::newRow("a Wayland socket handed over")
        << none << Environment{{"WAYLAND_SOCKET", "3"}} << "wayland";
    QTest::newRow("no display") << none << Environment{} << "";
    // Set but empty counts as no display, so checking only that the variable exists would fail
    // here.
    QTest::newRow("an empty DISPLAY") << none << Environment{{"DISPLAY", ""}} << "";
    QTest::newRow("the list's first")
        << none << Environment{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}} << "wayland";
    QTest::newRow("options after the name")
        << none << Environment{{"QT_QPA_PLATFORM", "xcb:nograb"}} << "xcb";
    QTest::newRow("Qt's own platform")
        << none << Environment{{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":0"}} << "offscreen";
    QTest::newRow("-platform before the environment")
        << QStringList{"-platform", "wayland"}
        << Environment{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":0"}} << "wayland";
    QTest::newRow("--platform") << QStringList{"--platform", "xcb"}
                                << Environment{{"WAYLAND_DISPLAY", "wayland-0"}} << "xcb";
    // The option is the last argument, so argc is 2 and argv[2] is the closing null: the guess has
    // to fall back to DISPLAY.
    QTest::newRow("-platform without a value")
        << QStringList{"-platform"} << Environment{{"DISPLAY", ":0"}} << "xcb";
}

void tst_Preload::likelyPlatform()
{
    QFETCH(QStringList, arguments);
    QFETCH(Environment, environment);
    QFETCH(QString, platform);
    for (const auto &[name, value] : environment)
        qputenv(name.constData(), value);
    // Owns the bytes that argv points into, so it must stay alive and unchanged until the call
    // returns. The first entry stands for the program's name; the row's arguments start at index
    // 1.
    std::vector<QByteArray> texts{"duravari"};
    for (const QString &argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    argv.reserve(texts.size() + 1);
    // By reference: data() on a copy would give a pointer to bytes freed at the end of each turn.
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    // The closing null is not counted in argc, as in a real main.
    argv.push_back(nullptr);
    QCOMPARE(QString::fromStdString(preload::LikelyPlatform(int(texts.size()), argv.data())),
             platform);
}

void tst_Preload::pluginFile_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QString>("file");
    QTest::newRow("X11") << "xcb" << Environment{} << "libqxcb.so";
    // A name the guess can return still gives an empty path here.
    QTest::newRow("Qt's own platform: left to Qt") << "offscreen" << Environment{} << "";
    QTest::newRow("none") << "" << Environment{} << "";
    QTest::newRow("plug-ins of the user's")
        << "xcb" << Environment{{"QT_PLUGIN_PATH", "/opt/qt"}} << "";
    QTest::newRow("platform plug-ins of the user's")
        << "xcb" << Environment{{"QT_QPA_PLATFORM_PLUGIN_PATH", "/opt/qt"}} << "";
}

void tst_Preload::pluginFile()
{
    QFETCH(QString, platform);
    QFETCH(Environment, environment);
    QFETCH(QString, file);
    for (const auto &[name, value] : environment)
        qputenv(name.constData(), value);
    const QString found = QString::fromStdString(preload::PluginFile(platform.toStdString()));
    // Only the name is compared, since the directory depends on the installation; an empty path
    // has an empty name.
    QCOMPARE(QFileInfo(found).fileName(), file);
    // A path that is given must lead to an existing file, so the X11 row needs the xcb plug-in
    // installed.
    if (!file.isEmpty())
        QVERIFY2(QFileInfo(found).isFile(), qPrintable(found));
}

QTEST_GUILESS_MAIN(tst_Preload)
#include "tst_preload.moc"
