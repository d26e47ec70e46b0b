#include <QApplication>
#include <QLabel>

// Placeholder window until the main window lands.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvina"));
    QLabel label(QStringLiteral("Corvina"));
    label.setWindowTitle(QStringLiteral("Corvina"));
    label.resize(640, 480);
    label.show();
    return QApplication::exec();
}
