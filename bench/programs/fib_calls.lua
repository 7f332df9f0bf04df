local total = 0
local function fib(n)
  if n < 2 then
    total = total + n
  else
    fib(n - 1)
    fib(n - 2)
  end
end
fib(33)
print(total)
