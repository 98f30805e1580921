// Qt Network behind the program's TCP stream (time query) and form post (firmware download).
#include "flash/form_post.h"
#include "timesync/tcp_stream.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpSocket>
#include <memory>

namespace {

// Passes a QTcpSocket's signals on to the handlers given to setHandlers. Each handler may be left
// empty and is tested before its call, so an event without a handler is simply dropped.
class QtTcpStream : public TcpStream {
public:
  QtTcpStream() {
    QObject::connect(&m_socket, &QTcpSocket::connected, [this] {
      if (m_handlers.connected)
        m_handlers.connected();
    });
    QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { deliver(); });
    QObject::connect(&m_socket, &QTcpSocket::disconnected, [this] {
      // Hands over what is still buffered before reporting the end, so the receiver has all the
      // data when closed runs.
      deliver();
      if (m_handlers.closed)
        m_handlers.closed();
    });
    QObject::connect(&m_socket, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError error) {
      // The peer's close is reported by `disconnected`, after what it sent.
      if (error != QAbstractSocket::RemoteHostClosedError && m_handlers.failed)
        m_handlers.failed();
    });
  }

  ~QtTcpStream() override {
    // The socket's own destructor closes it: that must reach nobody.
    m_socket.disconnect();
  }

  void setHandlers(Handlers handlers) override { m_handlers = std::move(handlers); }
  void connectTo(const QString &host, quint16 port) override { m_socket.connectToHost(host, port); }
  // Aborting a connected socket emits disconnected, so the closed handler can run inside this
  // call.
  void abort() override {
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
      m_socket.abort();
  }

private:
  void deliver() {
    // Without a received handler the bytes stay in the socket's buffer. The check for zero keeps
    // the extra call on disconnect from delivering an empty block.
    if (m_socket.bytesAvailable() > 0 && m_handlers.received)
      m_handlers.received(m_socket.readAll());
  }

  QTcpSocket m_socket;
  Handlers m_handlers;
};

// Posts a single form field as multipart data and answers through done when the reply finishes.
// State belongs to the individual reply, so several posts can run side by side.
class QtFormPost : public FormPost {
public:
  void post(const QUrl &url, const QString &field, const QByteArray &value, int timeoutMs, qint64 maxBytes,
            Done done) override {
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    // This limits the time without any transfer, not the whole duration. When it expires the reply
    // is aborted and ends in the error branch below.
    request.setTransferTimeout(timeoutMs);
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"").arg(field));
    part.setBody(value);
    form->append(part);
    QNetworkReply *reply = m_network.post(request, form);
    // The multipart body must live as long as the upload reads from it, so the reply takes it
    // along when it is deleted.
    form->setParent(reply);
    // Both lambdas outlive this call and need the same flag, hence the shared pointer.
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &m_replies,
                     [reply, maxBytes, tooLarge](qint64 received, qint64) {
                       // With maxBytes 1000, 1000 received bytes pass and 1001 abort. The flag is
                       // set before abort(), because abort() emits finished, whose handler reads
                       // it.
                       if (received > maxBytes && !*tooLarge) {
                         *tooLarge = true;
                         reply->abort();
                       }
                     });
    QObject::connect(reply, &QNetworkReply::finished, &m_replies, [reply, tooLarge, done = std::move(done)] {
      // The reply is still emitting its signal here, so it may only be deleted later.
      reply->deleteLater();
      Reply result;
      result.tooLarge = *tooLarge;
      // The result carries one outcome: too large, an error text, or the body. The check comes
      // first because an abort for size also leaves an error in the reply.
      if (!result.tooLarge) {
        if (reply->error() != QNetworkReply::NoError)
          result.error = reply->errorString();
        else
          result.body = reply->readAll();
      }
      done(result);
    });
  }

private:
  QNetworkAccessManager m_network;
  // The context of the replies' connections; it goes before the manager, so replies aborted
  // while the manager is destroyed call back nobody.
  QObject m_replies;
};

} // namespace

// Both factories return a new object and keep no pointer to it; deleting it is up to the caller.
extern "C" TcpStream *tavrin_tcp_stream_1() { return new QtTcpStream; }
extern "C" FormPost *tavrin_form_post_1() { return new QtFormPost; }
