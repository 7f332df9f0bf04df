local steps = 0
for n = 1, 100000 do
  local m = n
  while m ~= 1 do
    if m % 2 == 0 then
      m = m / 2  -- m is even: exact
    else
      m = 3 * m + 1
    end
    steps = steps + 1
  end
end
print(steps % 1000000)
