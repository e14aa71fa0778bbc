#include "app/instance_lock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include "ui/format.h"
#include "ui/translate.h"

namespace wkalv {

InstanceLock::InstanceLock(const std::filesystem::path& work_dir)
    : file_name_(QString::fromStdString((work_dir / kLockFileName).string())),
      lock_(std::make_unique<QLockFile>(file_name_)) {
  // Age alone never makes a lock stale: a long run keeps its lock.
  lock_->setStaleLockTime(0);
}

LockOutcome InstanceLock::Acquire() {
  LockOutcome out;
  // Only a regular file can be a lock; anything else of its name is in the way.
  struct stat st;
  if (::lstat(file_name_.toLocal8Bit().constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
    out.status = LockOutcome::kUnusable;
    return out;
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    // A lock whose process has died is taken over here.
    if (lock_->tryLock(0)) {
      out.status = LockOutcome::kLocked;
      return out;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
      out.status = LockOutcome::kNotWritable;
      return out;
    }
    qint64 pid = 0;
    QString host, app;
    if (lock_->getLockInfo(&pid, &host, &app)) {
      out.status = LockOutcome::kHeldByOther;
      out.pid = pid;
      out.host = host;
      return out;
    }
    // Unreadable: either another program is writing it this very moment, or
    // it is garbage. Look again shortly; what is still unreadable goes,
    // unless a living process holds it.
    QThread::msleep(200);
    if (lock_->getLockInfo(&pid, &host, &app)) continue;
    lock_->removeStaleLockFile();
  }
  // Never readable and still there: no program holds it, and it cannot be taken.
  out.status = LockOutcome::kUnusable;
  return out;
}

namespace {

// The request of a second start: this mark, the version of the request, the
// length of the names and the names, each ended by a NUL.
constexpr quint32 kHandOverMark = 0x574B4C56;
constexpr quint32 kHandOverVersion = 1;
// A request is a few file names; anything longer is not one of ours.
constexpr qint64 kMostRequestBytes = 1 << 20;
constexpr char kTaken = 'k';

}  // namespace

QString HandOverSocketName(const std::filesystem::path& work_dir) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::weakly_canonical(work_dir, ec);
  if (ec) dir = std::filesystem::absolute(work_dir, ec).lexically_normal();
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(dir.string()), QCryptographicHash::Sha1)
          .toHex()
          .left(16);
  const QString name = QString("wkalv-%1-%2.socket").arg(::getuid()).arg(QString::fromLatin1(hash));
  // The runtime directory is the user's alone; without one Qt puts the
  // socket into the temporary directory, and UserAccessOption guards it.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(runtime).exists()) return QDir(runtime).filePath(name);
  return name;
}

HandOverServer::HandOverServer(const std::filesystem::path& work_dir, Receiver receive)
    : receive_(std::move(receive)), server_(new QLocalServer(this)) {
  const QString name = HandOverSocketName(work_dir);
  // We hold the directory's lock: a socket of this name is left by a program
  // that ended without closing it.
  QLocalServer::removeServer(name);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->listen(name);
  connect(server_, &QLocalServer::newConnection, this, &HandOverServer::Accept);
}

HandOverServer::~HandOverServer() { server_->close(); }

bool HandOverServer::listening() const { return server_->isListening(); }

void HandOverServer::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    Read(socket);
  }
}

void HandOverServer::Read(QLocalSocket* socket) {
  // The head: the mark, the version and the length of the names that follow.
  constexpr qint64 kHead = 12;
  if (socket->bytesAvailable() < kHead) return;
  QDataStream head(socket->peek(kHead));
  quint32 mark = 0, version = 0, length = 0;
  head >> mark >> version >> length;
  if (mark != kHandOverMark || version != kHandOverVersion || length > kMostRequestBytes) {
    socket->abort();
    return;
  }
  if (socket->bytesAvailable() < kHead + length) return;  // the rest is on its way
  socket->read(kHead);
  const QByteArray names = socket->read(length);
  std::vector<std::filesystem::path> files;
  for (const QByteArray& name : names.split('\0')) {
    // Only what a second start sends: absolute names of files.
    const std::filesystem::path p(name.toStdString());
    if (!name.isEmpty() && p.is_absolute()) files.push_back(p);
  }
  // One request a connection.
  disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
  socket->write(&kTaken, 1);
  socket->flush();
  receive_(files);
}

bool HandOver(const std::filesystem::path& work_dir,
              const std::vector<std::filesystem::path>& files, int wait_ms) {
  QLocalSocket socket;
  socket.connectToServer(HandOverSocketName(work_dir));
  if (!socket.waitForConnected(wait_ms)) return false;
  // File names are bytes without a NUL; each one ends with one.
  QByteArray names;
  for (const std::filesystem::path& f : files)
    names += QByteArray::fromStdString(f.string()) + '\0';
  if (names.size() > kMostRequestBytes) return false;
  QByteArray request;
  QDataStream out(&request, QIODevice::WriteOnly);
  out << kHandOverMark << kHandOverVersion << static_cast<quint32>(names.size());
  request += names;
  socket.write(request);
  if (!socket.waitForBytesWritten(wait_ms)) return false;
  while (socket.bytesAvailable() < 1)
    if (!socket.waitForReadyRead(wait_ms)) return false;
  char answer = 0;
  return socket.read(&answer, 1) == 1 && answer == kTaken;
}

std::string AlreadyRunningMessage(const std::filesystem::path& work_dir, const LockOutcome& o) {
  const std::string folder = work_dir.string();
  if (o.pid <= 0)
    return Fill(Tr("Message",
                   "WKalv is already running in %1. Both would use the same work files, so this "
                   "copy ends now."),
                {folder});
  const std::string pid = std::to_string(o.pid);
  if (o.host.isEmpty())
    return Fill(Tr("Message",
                   "WKalv is already running in %1 (process %2). Both would use the same work "
                   "files, so this copy ends now."),
                {folder, pid});
  return Fill(Tr("Message",
                 "WKalv is already running in %1 (process %2 on %3). Both would use the same work "
                 "files, so this copy ends now."),
              {folder, pid, o.host.toStdString()});
}

std::string UnusableLockMessage(const std::filesystem::path& work_dir) {
  return Fill(Tr("Message",
                 "%1 cannot be used as a lock: it is not a file WKalv can read and replace. Remove "
                 "it, or start WKalv in another folder."),
              {(work_dir / kLockFileName).string()});
}

std::string NotWritableMessage(const std::filesystem::path& work_dir) {
  return Fill(Tr("Message",
                 "The work files cannot be created in %1. Start WKalv in a folder where you may "
                 "write files."),
              {work_dir.string()});
}

}  // namespace wkalv
