#include "video/IDevice.h"

#include "video/FrameSlot.h"

IDevice::IDevice(const char* ownerText, const char* displayName, const char* deviceId, int channel)
    : m_deviceId(deviceId ? deviceId : ""), m_ownerText(ownerText ? ownerText : ""),
      m_displayName(displayName ? displayName : ""), m_channel(channel)
{
}

IDevice::IDevice(const IDevice& other)
    : m_playWnd(other.m_playWnd), m_savePath(other.m_savePath), m_deviceId(other.m_deviceId),
      m_ownerText(other.m_ownerText), m_displayName(other.m_displayName), m_channel(other.m_channel)
{
}

IDevice::~IDevice() = default;

bool IDevice::Play() { return false; }
void IDevice::Stop() {}
bool IDevice::SendPtz(PtzCommand) { return false; }
bool IDevice::StartLocalRecord() { return false; }
void IDevice::StopLocalRecord() {}
bool IDevice::IsRecording() { return false; }
bool IDevice::Snapshot() { return false; }
unsigned IDevice::GetSpeed() { return 0; }
bool IDevice::IsTimeout() { return false; }
