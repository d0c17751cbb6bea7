#pragma once

namespace quorvalin {

// The process-wide cloud service object that path building and cloud-bound constructors touch
// before they test the cloud-available flag. It carries nothing.
class FirebaseService {
public:
    static FirebaseService &instance()
    {
        static FirebaseService service;
        return service;
    }

private:
    FirebaseService() = default;
};

} // namespace quorvalin
