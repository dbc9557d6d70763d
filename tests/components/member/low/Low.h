#pragma once
namespace n {
class Low {
 public:
  void Run();
  struct Part {
    void Go();
  };
};
}  // namespace n
