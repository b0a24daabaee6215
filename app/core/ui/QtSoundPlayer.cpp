#include "core/ui/QtSoundPlayer.h"

#include "storage/ProgramFolders.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QSoundEffect>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {}

QtSoundPlayer::~QtSoundPlayer() = default;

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
