// A small window for the end-to-end tests that starts a drag when pressed, as a file manager
// or a text editor would: "--file PATH" drags the file, "--text TEXT" drags the text.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace {

class DragSource : public QWidget {
public:
    DragSource(QString kind, QString value) : m_kind(std::move(kind)), m_value(std::move(value))
    {
        setWindowTitle(QStringLiteral("drag source"));
        resize(120, 80);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* data = new QMimeData;
        if (m_kind == QLatin1String("--file"))
            data->setUrls({QUrl::fromLocalFile(m_value)});
        else
            data->setText(m_value);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    QString m_kind;
    QString m_value;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return 2;
    DragSource source(args[1], args[2]);
    source.show();
    return app.exec();
}
