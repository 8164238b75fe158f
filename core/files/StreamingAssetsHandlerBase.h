// First-run preparation that every entry scene runs before anything touches local data: both
// local databases are prepared, then the product's installer of shipped content (the subclass's
// HandleProjectStreamingAssets) runs. A scene component of the entry scene; main thread only.
#pragma once

#include <functional>

#include "platform/engine/Component.h"

namespace Tamblewood::Core {

class StreamingAssetsHandlerBase : public tw::engine::Component {
public:
    // Runs the preparation as a routine of this component; onFinished is called exactly once
    // with the overall result (false when the databases are not ready, without running the
    // product's installer), unless this component is disabled or destroyed first.
    void HandleStreamingAssets(std::function<void(bool)> onFinished);

    // The overall result; the subclass sets it false when one of its steps fails.
    bool IsHandleStreamingAssetsSuccess = true;

protected:
    // The product's frame-stepped installer of shipped content.
    virtual tw::engine::Routine HandleProjectStreamingAssets() = 0;

private:
    tw::engine::Routine HandleStreamingAssetsRoutine(std::function<void(bool)> onFinished);
};

}  // namespace Tamblewood::Core
