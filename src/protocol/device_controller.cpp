#include "protocol/device_controller.h"

#include "protocol/program_controller.h"
#include "protocol/read_controller.h"

DeviceController::DeviceController(DeviceData &data, const Clock &clock)
    : m_panel(data), m_decoder(m_panel, clock) {
  m_decoder.link = [this] { return currentLink(); };
}

void DeviceController::setLink(std::function<DeviceLink()> link) { m_link = std::move(link); }

DeviceLink DeviceController::currentLink() const { return m_link ? m_link() : DeviceLink{}; }

void DeviceController::BtnDevLesenClick() { ReadController(currentLink(), m_panel, m_decoder, m_queue); }

void DeviceController::BtnDevProgClick() { ProgramController(currentLink(), m_panel, m_queue); }
