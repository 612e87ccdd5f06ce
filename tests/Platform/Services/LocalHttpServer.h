#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests of web requests. It binds
// port 0 (the system picks a free port), serves on one thread until it is
// destroyed, and closes every connection after its answer. A route may hang:
// the server reads the request and never answers, keeping the connection
// open until the client gives up or the server stops.
//
//   LocalHttpServer server;
//   server.Route("/ok", {200, "<html>marker</html>"});
//   server.Route("/slow", LocalHttpServer::Hang());
//   std::string url = server.Url("/ok");
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

class LocalHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool hang = false;
    // Without a Content-Length the body ends when the connection closes.
    bool announceLength = true;
  };
  static Response Hang() {
    Response r;
    r.hang = true;
    return r;
  }
  static Response Redirect(const std::string& location, int status = 302) {
    Response r;
    r.status = status;
    r.headers.emplace_back("Location", location);
    return r;
  }

  LocalHttpServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_, 16) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wake_, O_CLOEXEC) != 0) {
      error_ = std::strerror(errno);
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() { Stop(); }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Empty when the server runs; else why it could not start.
  const std::string& Error() const { return error_; }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Unknown paths answer 404.
  void Route(const std::string& path, Response response) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(response);
  }
  // Requests seen for a path (counted when the request has been read).
  int Requests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
  }
  // Hanging connections that the client has closed.
  int ClosedByClient() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return closedByClient_;
  }

  void Stop() {
    if (!thread_.joinable()) {
      CloseAll();
      return;
    }
    char byte = 1;
    (void)!::write(wake_[1], &byte, 1);
    thread_.join();
    CloseAll();
  }

 private:
  struct Connection {
    int fd = -1;
    std::string received;
    bool hanging = false;
  };

  void Serve() {
    std::vector<Connection> connections;
    for (;;) {
      std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
      for (const Connection& c : connections) fds.push_back({c.fd, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      if (fds[0].revents) break;
      if (fds[1].revents & POLLIN) {
        int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) connections.push_back({fd, {}, false});
      }
      for (size_t i = 2; i < fds.size(); ++i) {
        if (!fds[i].revents) continue;
        Connection& c = connections[i - 2];
        char buffer[4096];
        ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
          if (c.hanging) {
            std::lock_guard<std::mutex> lock(mutex_);
            ++closedByClient_;
          }
          ::close(c.fd);
          c.fd = -1;
          continue;
        }
        if (c.hanging) continue;
        c.received.append(buffer, static_cast<size_t>(n));
        if (c.received.find("\r\n\r\n") == std::string::npos) continue;
        if (!Answer(c)) {
          ::close(c.fd);
          c.fd = -1;
        }
      }
      std::erase_if(connections, [](const Connection& c) { return c.fd < 0; });
    }
    for (Connection& c : connections) ::close(c.fd);
  }

  // False when the connection is done with.
  bool Answer(Connection& c) {
    // "GET /path HTTP/1.1"
    size_t start = c.received.find(' ');
    size_t end = start == std::string::npos ? start : c.received.find(' ', start + 1);
    std::string path = end == std::string::npos ? "" : c.received.substr(start + 1, end - start - 1);
    Response response{404, "not found", {}, false, true};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++requests_[path];
      if (auto it = routes_.find(path); it != routes_.end()) response = it->second;
    }
    if (response.hang) {
      c.hanging = true;
      return true;
    }
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " Status\r\nConnection: close\r\n";
    if (response.announceLength) head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    head += "\r\n";
    // A client that stops reading (a body cap) resets the connection: the
    // send fails and the answer ends there.
    if (SendAll(c.fd, head)) SendAll(c.fd, response.body);
    return false;
  }

  static bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  void CloseAll() {
    for (int* fd : {&listen_, &wake_[0], &wake_[1]}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
  }

  int listen_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::string error_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::map<std::string, int> requests_;
  int closedByClient_ = 0;
};

}  // namespace TestSupport
