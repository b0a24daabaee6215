#include "core/ui/QtSoundPlayer.h"

#include "storage/ProgramFolders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QMetaObject>
#include <QSoundEffect>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {}

QtSoundPlayer::~QtSoundPlayer()
{
    // The audio library decodes a sound on a thread of its own and cannot be taken down while a
    // decode runs (the process would hang at exit): let a load in progress finish first, for a
    // bounded time.
    QElapsedTimer waited;
    waited.start();
    while (effect_ && effect_->status() == QSoundEffect::Loading && waited.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

void QtSoundPlayer::Play(const std::string& path)
{
    ++requests_;
    const QString file = QString::fromStdString(FsPath(path));
    QMetaObject::invokeMethod(this, [this, file] { PlayHere(file); }, Qt::QueuedConnection);
}

QString QtSoundPlayer::CurrentSource() const
{
    return effect_ ? effect_->source().toLocalFile() : QString();
}

void QtSoundPlayer::PlayHere(const QString& path)
{
    if (!QFileInfo::exists(path))
        return;
    // Made on first use: a program that never alarms never opens the audio output.
    if (!effect_)
        effect_ = new QSoundEffect(this);
    const QUrl source = QUrl::fromLocalFile(path);
    if (effect_->source() != source)
        effect_->setSource(source);
    effect_->play();
}
