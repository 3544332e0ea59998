#pragma once
// Work that must not hold up a frame (decoding or reading a large answer).
// HttpClient::RunInBackground hands the job to the client's one worker
// thread, which calls Run; the main thread later calls Done inside
// HttpClient::Update and then destroys the job. Jobs are done in the order
// they were handed over.
//
// The job is owned by one side at a time: the main thread must not touch it
// between the hand-over and Done, and Run must touch nothing but the job's
// own members (no log, no engine, no class-wide state).
namespace platform {

class BackgroundJob {
 public:
  virtual ~BackgroundJob() = default;
  virtual void Run() = 0;   // on the worker thread
  virtual void Done() = 0;  // on the main thread, after Run
};

}  // namespace platform
