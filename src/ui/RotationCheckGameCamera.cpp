/*
 * Switches the main camera between two view sizes each frame, from the device orientation.
 */
#include "ui/RotationCheckGameCamera.h"

#include "engine/Camera.h"
#include "engine/Input.h"

void RotationCheckGameCamera::Update() {
  engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return;
  using engine::DeviceOrientation;
  const DeviceOrientation held = engine::Input::deviceOrientation();
  const bool upright = held == DeviceOrientation::Portrait || held == DeviceOrientation::PortraitUpsideDown ||
                       held == DeviceOrientation::FaceUp;
  const bool onItsSide = held == DeviceOrientation::LandscapeLeft || held == DeviceOrientation::LandscapeRight;
  // Face down and unknown change nothing.
  if (camera->orthographicSize != kPortraitSize) {
    if (upright) camera->orthographicSize = kPortraitSize;
  } else if (onItsSide) {
    // Reached only at exactly the portrait size; any other size counts as the closer view and
    // waits for an upright hold, where lying face up also counts.
    camera->orthographicSize = kLandscapeSize;
  }
}
