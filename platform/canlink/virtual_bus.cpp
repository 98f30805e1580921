#include "canlink.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

namespace canlink {

VirtualBus &VirtualBus::instance() {
  static VirtualBus bus;
  return bus;
}

void VirtualBus::attach(Node *node) {
  if (node == nullptr || std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end())
    return;
  m_nodes.push_back(node);
  m_nodesChanged = true;
}

void VirtualBus::detach(Node *node) {
  const auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
  if (it == m_nodes.end())
    return;
  m_nodes.erase(it);
  m_nodesChanged = true;
  // A later node may be allocated at the same address: it must still get these frames.
  for (auto &p : m_pending)
    if (p.sender == node)
      p.sender = nullptr;
  for (auto &p : m_delivering)
    if (p.sender == node)
      p.sender = nullptr;
}

void VirtualBus::transmit(Node *sender, const Frame &frame) { m_pending.push_back({sender, frame}); }

void VirtualBus::step() {
  if (m_pending.empty() || !m_delivering.empty())
    return; // nothing to do, or called from inside a delivery: the running step goes on
  m_delivering.swap(m_pending);
  std::vector<Node *> nodes;
  for (std::size_t i = 0; i < m_delivering.size(); ++i) {
    if (i == 0 || m_nodesChanged) {
      nodes = m_nodes;
      m_nodesChanged = false;
    }
    const Pending p = m_delivering[i];
    for (Node *node : nodes) {
      if (node == p.sender)
        continue;
      // A delivery may detach other nodes (a device closed from a handler): skip those.
      if (m_nodesChanged && std::find(m_nodes.begin(), m_nodes.end(), node) == m_nodes.end())
        continue;
      node->deliver(p.frame);
    }
  }
  m_delivering.clear();
}

std::size_t VirtualBus::pending() const { return m_pending.size(); }

void VirtualBus::markInstallationJoined() { m_joined = true; }

bool VirtualBus::installationJoined() const { return m_joined; }

bool VirtualBus::installationPresent() const { return m_present; }

void VirtualBus::joinInstallation() {
  if (m_joined)
    return;
  m_joined = true;
  const char *choice = std::getenv("TAVRIN_SIM_INSTALLATION");
  if (choice != nullptr && std::strcmp(choice, "none") == 0)
    return;

  // The installation library sits next to ours, in the build tree as in the install tree.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void *>(&VirtualBus::instance), &info) == 0 || info.dli_fname == nullptr)
    return;
  std::string path = info.dli_fname;
  const auto slash = path.rfind('/');
  path = (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/libtavrin_sim.so";

  struct stat st {};
  if (stat(path.c_str(), &st) != 0)
    return; // no simulated installation shipped: a quiet bus
  void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "canlink: %s\n", dlerror());
    return;
  }
  using JoinFn = int (*)();
  auto join = reinterpret_cast<JoinFn>(dlsym(handle, "tavrin_sim_join"));
  if (join == nullptr) {
    std::fprintf(stderr, "canlink: %s has no tavrin_sim_join\n", path.c_str());
    dlclose(handle);
    return;
  }
  // The library stays loaded for the rest of the process: its nodes live on the bus.
  m_present = join() == 0;
}

} // namespace canlink
