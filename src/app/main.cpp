// Corsair Cove: the program's entry point.
#include <iostream>

int main() {
  std::cout << "Corsair Cove\n";
  return 0;
}
