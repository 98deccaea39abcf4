-- After the README's init.lua: each file given, Markdown and PO, gets the
-- server's diagnostic on evlar, from one client rooted at the workspace.
local function fail(message)
  io.stderr:write("neovim (README): " .. message .. "\n")
  vim.cmd("cquit 1")
end

local buffers = {}
for _, name in ipairs(vim.fn.argv()) do
  vim.cmd("edit " .. vim.fn.fnameescape(name))  -- each file in its turn, as a user opens it
  table.insert(buffers, vim.api.nvim_get_current_buf())
end
for _, buffer in ipairs(buffers) do
  local name = vim.api.nvim_buf_get_name(buffer)
  local arrived = vim.wait(15000, function()
    for _, d in ipairs(vim.diagnostic.get(buffer)) do
      local line = vim.api.nvim_buf_get_lines(buffer, d.lnum, d.lnum + 1, false)[1] or ""
      if line:sub(d.col + 1, d.end_col) == "evlar" then return true end
    end
    return false
  end, 20)
  if not arrived then
    fail(string.format("no diagnostic for evlar in %s (filetype %s, %d clients)", name, vim.bo[buffer].filetype,
      #vim.tbl_keys(vim.lsp.buf_get_clients(buffer))))
  end
end
local clients = vim.lsp.get_active_clients()
if #clients ~= 1 then fail(#clients .. " clients, not one") end
if clients[1].config.root_dir ~= os.getenv("EXPECTED_ROOT") then fail("root " .. tostring(clients[1].config.root_dir)) end
io.stdout:write("neovim (README): diagnostics in " .. #buffers .. " files\n")
vim.cmd("qall!")
