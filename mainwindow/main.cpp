#include "application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program's name for the desktop; window captions stay as they are.
    QCoreApplication::setApplicationName(QStringLiteral("Duravari"));
    QApplication app(argc, argv);
    return RunApplication(app);
}
