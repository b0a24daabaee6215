#include "startup/QtSoundPlayer.h"

#include "storage/ProgramFolders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <QSoundEffect>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {}

QtSoundPlayer::~QtSoundPlayer()
{
    // Qt's shared sample cache deadlocks at exit when its loader thread is still decoding a
    // sample, so let a load in progress finish (or give up) before the player goes.
    if (!effect_)
        return;
    QElapsedTimer waited;
    waited.start();
    while (effect_->status() == QSoundEffect::Loading && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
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
